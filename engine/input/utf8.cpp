/*
 * Walks text one UTF-8 sequence at a time. The functions that scan or decode all rest on
 * sequenceLength, whose 0 marks a byte that starts no well-formed sequence. Sanitizing, counting
 * and offset finding step over such a byte alone, so they agree on what counts as one character.
 * Going the other way, append turns a code point into bytes that pass the same check.
 */
#include "engine/input/utf8.h"

namespace engine::utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Table 3-7 of the Unicode Standard (well-formed UTF-8 byte sequences): the second byte's range
// depends on the first byte, which is what rules out overlong forms and surrogates.
std::size_t sequenceLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char b0 = at(0);
  if (b0 < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which need a
  // single byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    // E0 9F BF would decode to U+07FF, which fits two bytes, and ED A0 80 to the surrogate U+D800;
    // the narrowed ranges refuse both.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    // F0 8F BF BF would be U+FFFF, which fits three bytes, and F4 90 80 80 would be U+110000, past
    // the last code point.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, since indexing a string_view does not check its bounds.
  if (pos + n > text.size()) return 0;
  if (at(1) < lo || at(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (!continuation(at(i))) return 0;
  return n;
}

std::string sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(text, i);
    if (n == 0) {
      append(out, kReplacement);
      // Only one byte is skipped, so a good character after a broken one survives: E4 B8 41 gives
      // two replacements and then "A".
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool valid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    std::size_t n = sequenceLength(text, i);
    i += n == 0 ? 1 : n;
  }
  return count;
}

// Never lands past the end, because a sequence is counted only when it fits: with "a", a
// three-byte character and "b", index 2 gives offset 4.
std::size_t offsetOf(std::string_view text, std::size_t index) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < index && i < text.size(); ++k) {
    std::size_t n = sequenceLength(text, i);
    i += n == 0 ? 1 : n;
  }
  return i;
}

std::string_view prefix(std::string_view text, std::size_t count) { return text.substr(0, offsetOf(text, count)); }

char32_t decodeAt(std::string_view text, std::size_t pos) {
  std::size_t n = sequenceLength(text, pos);
  // Also the result for a position at or past the end.
  if (n == 0) return kReplacement;
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i])); };
  switch (n) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // E4 B8 AD gives 0x4000 | 0xE00 | 0x2D, which is U+4E2D.
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

void append(std::string& out, char32_t cp) {
  // Surrogates and values past the last code point have no UTF-8 form, so they are swapped before
  // encoding.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::utf8
