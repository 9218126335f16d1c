/*
 * Drives audio sources in a running engine and checks them through a recording backend, which
 * writes down each request as a line of text. Calls on a source reach that recorder, and the tests
 * compare its lines, its open sources and its running one-shots. Clip lengths are tested by
 * stepping frames. A log sink gathers warnings, so a request that plays nothing can be checked as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A music source and an effects source, as the sound manager's object carries them.
class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the spawn so that its warnings are caught too. The sink keeps a pointer to this
    // fixture.
    log::setSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    auto root = spawn(R"({"name": "Sound", "children": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_menu", "loop": true}]},
      {"name": "Effects", "components": [{"type": "AudioSource"}]}]})");
    music = root->transform().find("Music")->gameObject().getComponent<AudioSource>();
    effects = root->transform().find("Effects")->gameObject().getComponent<AudioSource>();
    rec = AudioSystem::of(eng()).recording();
    ASSERT_NE(rec, nullptr);
  }
  void TearDown() override {
    // The engine shuts down first, while the sink can still store what it logs. The sink must then
    // go before the fixture does, as it writes into its warnings.
    EngineTest::TearDown();
    log::setSink(nullptr);
  }
  // Plain pointers to components owned by their game objects; they dangle once the object is
  // destroyed.
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  RecordingAudioBackend* rec = nullptr;
  std::vector<std::string> warnings;
};

TEST_F(AudioSourceTest, RecordsPlaysOneShotsMutesAndStopsInOrder) {
  music->play();
  effects->playOneShot("click");
  // A volume other than full shows in the line as "x0.5"; the full-volume click has no such mark.
  effects->playOneShot("coin_1", 0.5f);
  effects->setMute(true);
  effects->playOneShot("click");  // a muted source still plays, silently
  effects->setMute(false);
  music->setVolume(0.25f);
  music->stop();
  // Changing the clip leaves no line of its own; the new name first shows in the next play.
  music->setClip("music_gameplay");
  music->play();

  std::vector<std::string> expected = {
      "play music_menu on Music loop", "oneshot click on Effects", "oneshot coin_1 on Effects x0.5",
      "mute Effects", "oneshot click on Effects", "unmute Effects", "volume Music 0.25", "stop on Music",
      "play music_gameplay on Music loop"};
  EXPECT_EQ(rec->lines(), expected);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioSourceTest, PlayingFlagFollowsClipLengthOnRealTime) {
  effects->setClip("click");  // 0.06 s
  effects->play();
  EXPECT_TRUE(effects->isPlaying());
  eng().setTimeScale(0);  // sound runs on real time: a paused game does not hold a clip
  // 0.03 s of the clip's 0.06 s have passed here; the four frames below bring it to 0.07 s, past
  // the end.
  frames(3, 0.01f);
  EXPECT_TRUE(effects->isPlaying());
  frames(4, 0.01f);
  EXPECT_FALSE(effects->isPlaying());

  music->play();  // looping: plays past its length until stopped
  frames(30, 1.0f);
  EXPECT_TRUE(music->isPlaying());
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
  effects->playOneShot("coin_1");
  effects->playOneShot("coin_2");
  effects->playOneShot("win");
  EXPECT_EQ(rec->oneShotsPlaying("Effects"), 3);
  EXPECT_FALSE(effects->isPlaying());
  // 0.5 s outlasts both coins but not the win, so one of the three is left.
  frames(1, 0.5f);  // coins are 0.35 s, the win 1.6 s
  EXPECT_EQ(rec->oneShotsPlaying("Effects"), 1);
  // Stopping also cuts one-shots, although isPlaying() does not count them.
  effects->stop();
  EXPECT_EQ(rec->oneShotsPlaying("Effects"), 0);
  EXPECT_EQ(rec->lines().back(), "stop on Effects");
}

TEST_F(AudioSourceTest, MissingClipWarnsOnceAndPlaysNothing) {
  effects->playOneShot("no_such_sound");
  effects->playOneShot("no_such_sound");
  music->setClip("");
  music->play();
  effects->playOneShot("../../etc/passwd");
  effects->playOneShot("/abs/click");
  EXPECT_TRUE(rec->events().empty());
  // Five bad requests give four warnings, as the repeated name is reported once. The missing clip
  // on Music is therefore at index 1 and the first path at index 2.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("\"no_such_sound\""), std::string::npos);
  EXPECT_NE(warnings[1].find("Music has no clip"), std::string::npos);
  EXPECT_NE(warnings[2].find("not a clip name"), std::string::npos);
  EXPECT_TRUE(AudioSystem::of(eng()).missingClips().contains("no_such_sound"));
}

TEST_F(AudioSourceTest, SwitchedOffSourceFallsSilentAndDestroyedOneIsClosed) {
  music->play();
  effects->playOneShot("win");
  // Counted beforehand, because only the destroyed source may close: the inactive Music falls
  // silent but stays open.
  std::size_t open = rec->openSources();
  music->gameObject().setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(rec->lines().back(), "stop on Music");
  destroyImmediate(effects->gameObject());
  EXPECT_EQ(rec->openSources(), open - 1);
}

TEST_F(AudioSourceTest, AuthoredSourcePlaysOnAwakeWithItsVolumeAndMute) {
  // Drops whatever the fixture's own sources recorded, so the list below holds Ambience alone.
  rec->clear();
  auto go = spawn(R"({"name": "Ambience", "components": [
      {"type": "AudioSource", "clip": "music_castle", "loop": true, "volume": 0.5, "mute": true, "playOnAwake": true}]})");
  auto* src = go->getComponent<AudioSource>();
  EXPECT_TRUE(src->isPlaying());
  // Volume and mute come before the play, so the clip does not start at the wrong loudness.
  std::vector<std::string> expected = {"volume Ambience 0.5", "mute Ambience", "play music_castle on Ambience loop"};
  EXPECT_EQ(rec->lines(), expected);
}

}  // namespace
