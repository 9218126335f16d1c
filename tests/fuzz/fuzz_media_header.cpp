// Audio and image headers: the first byte picks the reader (even: WAVE from a file, odd: PNG
// from memory), the rest is the file.
#include "engine/audio/wav_file.h"
#include "engine/render/codecs/png_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::quietLog();
  std::string error;
  if (data[0] % 2 == 0) {
    auto file = fuzz::scratchDir() / "clip.wav";
    fuzz::writeFile(file, fuzz::text(data + 1, size - 1));
    if (auto info = engine::readWavInfo(file, &error)) (void)info->seconds();
  } else {
    (void)engine::decodePng(std::span<const std::uint8_t>(data + 1, size - 1), &error);
  }
  return 0;
}
