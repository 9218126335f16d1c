#pragma once
// An RGBA image with 8 bits per channel, rows top to bottom: what a screenshot captures and what
// the PNG codec reads and writes.
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

struct Bitmap {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;  // width * height, row-major from the top row

  Bitmap() = default;
  Bitmap(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) from the top-left corner; throws ArgumentOutOfRangeError outside the image.
  Rgba8& at(int x, int y);
  const Rgba8& at(int x, int y) const;
};

}  // namespace engine
