#pragma once
// zlib streams (RFC 1950) over DEFLATE (RFC 1951), enough for PNG files: a compressor that emits
// fixed-Huffman blocks with LZ77 matches, and a full decompressor (stored, fixed and dynamic
// blocks). Kept here so screenshots need no library beyond SDL.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> data, std::uint32_t adler = 1);

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);
// Nullopt on malformed or truncated input (with the reason in `error` when given); never reads
// past the input and never produces more than `maxOutput` bytes.
std::optional<std::vector<std::uint8_t>> zlibDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput,
                                                        std::string* error = nullptr);

}  // namespace engine::render
