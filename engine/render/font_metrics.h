#pragma once
// Measuring text: what layout needs of a font. Sizes and results are in the caller's units (the
// em size given is the unit: pixels for UI, world units for world labels).
#include <string_view>

namespace engine {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Width of a run of UTF-8 text drawn at em size `size`.
  virtual float measure(std::string_view utf8, float size, bool bold = false) = 0;
  // Distance between baselines of consecutive lines, and the height above the baseline.
  virtual float lineHeight(float size) = 0;
  virtual float ascent(float size) = 0;
};

// Deterministic metrics for tests and for a machine without any font file: narrow characters
// (below U+1100) advance half an em, wide ones (CJK and the like) a full em; lines are 1.2 em.
class FixedFontMetrics : public FontMetrics {
 public:
  float measure(std::string_view utf8, float size, bool bold = false) override;
  float lineHeight(float size) override { return size * 1.2f; }
  float ascent(float size) override { return size * 0.9f; }
};

// Decodes one code point at `i` and advances past it; malformed bytes yield U+FFFD and one byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i);
// True for characters that may break a line on either side (CJK ideographs, kana, Hangul, full-
// width punctuation).
bool isWideCodePoint(char32_t c);

}  // namespace engine
