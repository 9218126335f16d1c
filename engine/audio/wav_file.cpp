/*
 * Reads the format and length of a PCM WAVE file without touching its samples, and writes 16-bit
 * PCM files behind a fixed 44-byte header. Numbers are assembled and split byte by byte, so the
 * little-endian layout holds whatever the host's byte order. The reader steps from chunk to chunk
 * until it meets the data chunk, which must follow the format chunk because the frame count is
 * computed from the format.
 */
#include "engine/audio/wav_file.h"

#include <fstream>
#include <string_view>

namespace engine {
namespace {

// The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::ostream& o, std::uint32_t v) {
  const char b[4] = {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
  o.write(b, 4);
}
void put16(std::ostream& o, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8 & 0xff)};
  o.write(b, 2);
}

std::optional<WavInfo> fail(std::string* error, const std::filesystem::path& file, const char* reason) {
  if (error) *error = file.string() + ": " + reason;
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(error, file, "cannot be opened");
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char head[12];
  if (size < 12 || !in.read(reinterpret_cast<char*>(head), 12)) return fail(error, file, "too short for a WAVE header");
  if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(head + 8), 4) != "WAVE")
    return fail(error, file, "not a RIFF/WAVE file");

  WavInfo info;
  bool haveFormat = false;
  // The first chunk follows the 12-byte RIFF header. The size stored in that header is not used;
  // the real file size bounds the walk.
  std::uint64_t pos = 12;
  while (pos + 8 <= size) {
    unsigned char ch[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(ch), 8)) break;
    const std::string_view id(reinterpret_cast<char*>(ch), 4);
    const std::uint64_t len = le32(ch + 4);
    const std::uint64_t body = pos + 8;
    // The sum is 64-bit, so even a length of 0xFFFFFFFF cannot wrap round and pass this test.
    if (body + len > size) return fail(error, file, "chunk runs past the end of the file");
    if (id == "fmt ") {
      if (len < 16) return fail(error, file, "format chunk too short");
      unsigned char f[16];
      in.read(reinterpret_cast<char*>(f), 16);
      if (le16(f) != 1) return fail(error, file, "not PCM");
      info.channels = le16(f + 2);
      info.sampleRate = static_cast<int>(le32(f + 4));
      info.bitsPerSample = le16(f + 14);
      // These checks also keep the divisor of the frame count above zero. A sample rate too large
      // for an int turns negative in the cast and is refused here.
      if (info.channels < 1 || info.sampleRate < 1 || info.bitsPerSample % 8 != 0 || info.bitsPerSample == 0)
        return fail(error, file, "bad format values");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return fail(error, file, "data before format chunk");
      // 176400 bytes of 16-bit stereo make 176400 / (2 * 2) = 44100 frames; an incomplete last
      // frame is dropped by the integer division.
      info.frames = len / (std::uint64_t(info.channels) * (info.bitsPerSample / 8));
      return info;
    }
    // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 26, not 25.
    pos = body + len + (len & 1);  // chunks are padded to even sizes
  }
  return fail(error, file, "no data chunk");
}

bool writeWav(const std::filesystem::path& file, std::span<const std::int16_t> samples, int sampleRate, int channels,
              std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = file.string() + ": cannot be written";
    return false;
  }
  // samples.size() counts the values of all channels together, so the channel count does not enter
  // here.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36 header bytes plus the data.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  if (!out) {
    if (error) *error = file.string() + ": write failed";
    return false;
  }
  return true;
}

}  // namespace engine
