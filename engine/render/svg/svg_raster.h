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

}  // namespace engine
