#pragma once
// PNG files for screenshots and test fixtures, through libpng's simplified API: writing 8-bit
// RGBA, reading any PNG libpng reads (converted to 8-bit RGBA).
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
