/*
 * Checks the WAV writer and reader, the committed sound set and the SDL mixer back-end. The first
 * tests write files into a temporary folder and read their headers back, then damage the bytes of
 * a good file and match the reason given. The later tests read the clips in the asset folder,
 * first for their headers and total size, then by loading one into a back-end and following a
 * source through play, mute, stop and close.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/wav_file.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Built from iterators, since a C string would end at the first zero byte of a binary header.
std::string bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(WavFile, WrittenFileReadsBackWithItsLength) {
  testing_support::TempDir dir;
  std::vector<std::int16_t> samples(2 * 11025, 100);  // 0.5 s of stereo at 22050 Hz
  ASSERT_TRUE(writeWav(dir.path() / "a.wav", samples, 22050, 2));
  auto info = readWavInfo(dir.path() / "a.wav");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->bitsPerSample, 16);
  // A frame is one sample per channel: 22050 values over 2 channels make 11025 frames, and 11025 /
  // 22050 Hz gives 0.5 s.
  EXPECT_EQ(info->frames, 11025u);
  EXPECT_FLOAT_EQ(info->seconds(), 0.5f);
}

TEST(WavFile, MalformedFilesAreRefusedWithTheReason) {
  testing_support::TempDir dir;
  std::vector<std::int16_t> samples(64, 0);
  ASSERT_TRUE(writeWav(dir.path() / "good.wav", samples, 8000, 1));
  std::ifstream in(dir.path() / "good.wav", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), {});

  std::string noFormat = good;
  noFormat.replace(12, 4, "junk");  // the format chunk renamed: data comes first
  // The data chunk still declares its 128 bytes (64 samples of 2), but 10 of them are cut off.
  std::string pastEnd = good.substr(0, good.size() - 10);
  std::string notPcm = good;
  notPcm[20] = 3;  // format tag 3 (float)
  // The data chunk's header starts at byte 36, so this keeps the RIFF header and the format chunk
  // only.
  std::string noData = good.substr(0, 36);
  struct Row {
    const char* name;
    std::string content;
    const char* reason;
  };
  // In the last row the format chunk declares 0x7fffffff bytes while the file ends right there, so
  // the size must be held against what is left of the file.
  std::vector<Row> rows = {
      {"empty", "", "too short"},
      {"text", "this is not a sound file at all", "not a RIFF/WAVE file"},
      {"truncated", pastEnd, "past the end"},
      {"float", notPcm, "not PCM"},
      {"nodata", noData, "no data chunk"},
      {"noformat", noFormat, "data before format"},
      {"hugechunk", bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0xff, 0xff, 0xff, 0x7f}),
       "past the end"},
  };
  for (auto& r : rows) {
    auto file = dir.path() / (std::string(r.name) + ".wav");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // reader opens the file.
    std::ofstream(file, std::ios::binary) << r.content;
    // Fresh for each row, so a reason left by an earlier row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(readWavInfo(file, &error)) << r.name;
    EXPECT_NE(error.find(r.reason), std::string::npos) << r.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(readWavInfo(dir.path() / "absent.wav", &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

// The committed sound set is loadable and its loops are whole and short enough to ship.
TEST(SoundSet, EveryClipTheGameNamesIsAReadableWav) {
  const std::filesystem::path dir = std::filesystem::path(VELGARD_ASSET_DIR) / "audio";
  for (const char* name : {"click", "button_start", "coin_1", "coin_2", "coin_3", "win", "lose", "lava_appear",
                           "lava_on_water", "water", "cut_rope", "explosion", "mine_explode", "fireball_explode",
                           "music_menu", "music_gameplay", "music_castle"}) {
    auto file = dir / (std::string(name) + ".wav");
    std::string error;
    auto info = readWavInfo(file, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_GT(info->seconds(), 0.04f) << name;
  }
  std::uintmax_t all = 0;
  // Counts files the list above does not name as well; the limit is 3 MiB, or 3145728 bytes.
  for (auto& e : std::filesystem::directory_iterator(dir)) all += e.file_size();
  EXPECT_LT(all, 3u * 1024 * 1024);
}

// The device back-end on SDL's dummy driver (no sound card): the generated clips load and the
// mixer reports what plays. No timing is asserted; the dummy device drains on real time.
TEST(SdlMixerBackend, PlaysAndStopsGeneratedClipsOnTheDummyDriver) {
  // Has to come before open(), because SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless the runner chose a driver
  auto backend = SdlMixerBackend::open();
  if (!backend) GTEST_SKIP() << "no SDL audio driver available";
  const std::filesystem::path dir = std::filesystem::path(VELGARD_ASSET_DIR) / "audio";
  std::string error;
  auto music = backend->loadClip("music_menu", dir / "music_menu.wav", &error);
  ASSERT_TRUE(music) << error;
  // Tied to the committed clip: a new music_menu.wav of another length needs a new number here.
  EXPECT_NEAR(music->length, 18.46f, 0.05f);
  EXPECT_FALSE(backend->loadClip("nothing", dir / "nothing.wav", &error));
  EXPECT_NE(error.find("nothing.wav"), std::string::npos);

  AudioSourceId src = backend->openSource("Music");
  backend->play(src, *music, true);
  EXPECT_TRUE(backend->isPlaying(src));
  // Muting silences a source without ending its clip, so it still counts as playing.
  backend->setMute(src, true);
  EXPECT_TRUE(backend->isPlaying(src));
  backend->stop(src);
  EXPECT_FALSE(backend->isPlaying(src));
  // A stopped source can play again, and closing it in mid-clip ends playback; the closed id may
  // still be asked about.
  backend->play(src, *music, false);
  backend->closeSource(src);
  EXPECT_FALSE(backend->isPlaying(src));
}

}  // namespace
