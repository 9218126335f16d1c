#pragma once
// PNG files for screenshots and test fixtures, through libpng's simplified API: writing 8-bit
// RGBA, reading any PNG libpng reads (converted to 8-bit RGBA).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

std::vector<std::uint8_t> encodePng(const Bitmap& image);
// Writes atomically (temporary file, then rename). False with the reason in `error` on failure.
bool writePng(const Bitmap& image, const std::filesystem::path& file, std::string* error = nullptr);

// Nullopt on anything malformed, truncated or unsupported, with the reason in `error`.
std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Bitmap> readPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
