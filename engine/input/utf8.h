#pragma once
// UTF-8 text as it arrives from the platform: counted, cut and edited by code points, never by
// bytes, so a limit of 8 characters holds 8 Chinese characters (24 bytes) as well as 8 Latin ones.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The length in bytes of the well-formed sequence at text[pos], or 0 when the bytes there are not
// one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t sequenceLength(std::string_view text, std::size_t pos);
// Well-formed sequences kept, every malformed byte replaced by U+FFFD.
std::string sanitize(std::string_view text);
bool valid(std::string_view text);
// Code points of well-formed text (a malformed byte counts as one).
std::size_t length(std::string_view text);
// Byte offset of code point `index` (the end when index >= length).
std::size_t offsetOf(std::string_view text, std::size_t index);
// The first `count` code points.
std::string_view prefix(std::string_view text, std::size_t count);
// Code point at the byte offset, or U+FFFD for a malformed byte.
char32_t decodeAt(std::string_view text, std::size_t pos);
void append(std::string& out, char32_t codePoint);

}  // namespace engine::utf8
