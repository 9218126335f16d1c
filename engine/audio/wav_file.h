#pragma once
// Reading the header of a RIFF/WAVE file (enough to know a clip's length without a sound device)
// and writing 16-bit PCM files (the sound generator). The reader walks the chunk list with every
// size checked against the file, so a truncated or hostile file is refused, never over-read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint64_t frames = 0;  // samples per channel
  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.f; }
};

// Null with *error set ("<file>: <reason>") when the file is missing or not a PCM WAVE file.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* error = nullptr);

// Writes interleaved 16-bit samples; false with *error set when the file cannot be written.
bool writeWav(const std::filesystem::path& file, std::span<const std::int16_t> samples, int sampleRate,
              int channels, std::string* error = nullptr);

}  // namespace engine
