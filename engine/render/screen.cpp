/*
 * Keeps the process-wide content size, which holds the defaults until setSize replaces it.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/core/errors.h"

namespace engine {
namespace {
int g_width = kDefaultScreenWidth, g_height = kDefaultScreenHeight;
}

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::setSize(int width, int height) {
  // Checked before either value is written, so a rejected 0x1280 leaves the old size whole.
  if (width <= 0 || height <= 0)
    throw ArgumentOutOfRangeError("The screen size must be positive.", "width, height",
                                  std::to_string(width) + "x" + std::to_string(height));
  g_width = width;
  g_height = height;
}

}  // namespace engine
