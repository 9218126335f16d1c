/*
 * Walks UTF-8 text one code point at a time and estimates its width from character class alone,
 * with no font data. The decoder moves the caller's index itself, which is what ends the measuring
 * loop.
 */
#include "engine/render/font_metrics.h"

namespace engine {

// The caller must pass i below s.size(), since the first byte is read unchecked.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  if (len == 1) {
    ++i;
    return b0;
  }
  // Keeps the payload bits of the lead byte: for E2 82 AC, len is 3, so E2 & 0F gives 2, and the
  // two continuation bytes extend it to 0x82 and then 0x20AC.
  char32_t cp = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return U'\uFFFD';
  }
  i += len;
  return cp;
}

bool isWideCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FixedFontMetrics::measure(std::string_view utf8, float size, bool) {
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) w += isWideCodePoint(nextCodePoint(utf8, i)) ? size : size / 2;
  return w;
}

}  // namespace engine
