/*
 * Gives mutable and const pixel access to a row-major image, throwing on coordinates outside it.
 */
#include "engine/render/bitmap.h"

#include <string>

#include "engine/core/errors.h"

namespace engine {
namespace {
void check(const Bitmap& img, int x, int y) {
  // Without the x test, x == width would silently reach the next row.
  if (x < 0 || y < 0 || x >= img.width || y >= img.height)
    throw ArgumentOutOfRangeError("Pixel coordinates lie outside the image.", "x, y",
                                  std::to_string(x) + ", " + std::to_string(y));
}
}  // namespace

Rgba8& Bitmap::at(int x, int y) {
  check(*this, x, y);
  // Widening y first avoids int overflow; width 100, (5, 2) gives index 205.
  return pixels[static_cast<std::size_t>(y) * width + x];
}
const Rgba8& Bitmap::at(int x, int y) const {
  check(*this, x, y);
  return pixels[static_cast<std::size_t>(y) * width + x];
}

}  // namespace engine
