#pragma once
// SVG files rendered to pixels with librsvg and cairo: vector art as data, rasterised once per
// on-screen size by the back-end that draws it. The whole document is fitted to the requested
// size (its view box stretched), anti-aliased, with straight (not premultiplied) alpha.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

// Nullopt with the reason (file and librsvg's message) when the file is missing or malformed or
// the size is not positive.
std::optional<Bitmap> rasterizeSvg(const std::filesystem::path& file, int width, int height,
                                  std::string* error = nullptr);

// A window of whole pixels, from the top-left corner, y down.
struct PixelWindow {
  int x = 0, y = 0, width = 0, height = 0;
};

// Only `window` of the document fitted to fullWidth x fullHeight: a backdrop far larger than the
// screen is rendered for the part on the screen, pixel for pixel.
std::optional<Bitmap> rasterizeSvgWindow(const std::filesystem::path& file, int fullWidth, int fullHeight,
                                         PixelWindow window, std::string* error = nullptr);

}  // namespace engine
