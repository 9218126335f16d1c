#pragma once
// PNG files (ISO/IEC 15948) for screenshots: writing 8-bit RGBA, reading 8-bit greyscale, grey +
// alpha, RGB and RGBA images without interlacing (what screenshots and test fixtures use).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine::render {

std::vector<std::uint8_t> encodePng(const Image& image);
// Writes atomically (temporary file, then rename). False with the reason in `error` on failure.
bool writePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

// Nullopt on anything malformed, truncated or unsupported, with the reason in `error`.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Image> readPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine::render
