/*
 * Cleans, checks and formats player names without keeping any state. Text is walked by whole UTF-8
 * sequences, so a multi-byte character is not cut apart. Check trims first and then reports the
 * first rule that the trimmed text breaks.
 */
#include "menus/login/player_name.h"

#include "engine/input/utf8.h"
#include "engine/render/text_markup.h"

namespace PlayerName {

namespace {
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000; }
// C0, DEL and C1 controls, the line and paragraph separators, and malformed bytes (decoded as
// U+FFFD) all stay out of a name.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFFFD;
}
}  // namespace

std::string Trim(std::string_view typed) {
  std::size_t begin = 0, end = typed.size();
  while (begin < end) {
    const std::size_t n = engine::utf8::sequenceLength(typed, begin);
    if (n == 0 || !isSpace(engine::utf8::decodeAt(typed, begin))) break;
    begin += n;
  }
  // Back over whole sequences: find the start of the last one before `end`.
  while (end > begin) {
    // Steps back over continuation bytes to the lead byte: for U+3000, stored as E3 80 80, start
    // ends on E3 and the length 3 matches end - start. A malformed tail fails that match and stays
    // for Check to refuse.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(typed[start]) & 0xC0) == 0x80) --start;
    if (engine::utf8::sequenceLength(typed, start) != end - start || !isSpace(engine::utf8::decodeAt(typed, start)))
      break;
    end = start;
  }
  return std::string(typed.substr(begin, end - begin));
}

std::size_t Length(std::string_view name) { return engine::utf8::length(name); }

Checked Check(std::string_view typed, std::string_view countryCode) {
  Checked c{Trim(typed), {}};
  const std::string& n = c.name;
  if (n.empty()) {
    c.problem = kEmpty;
    return c;
  }
  for (std::size_t i = 0; i < n.size();) {
    const std::size_t len = engine::utf8::sequenceLength(n, i);
    // Refusing length 0 here also guarantees that i advances below and the loop ends.
    if (len == 0 || isControl(engine::utf8::decodeAt(n, i))) {
      c.problem = kControl;
      return c;
    }
    i += len;
  }
  if (n.find('_') != std::string::npos) {
    c.problem = kSeparator;
    return c;
  }
  if (Length(n) > kMaxLength) {
    c.problem = kTooLong;
    return c;
  }
  // A two-letter code adds 3 characters, so names of 1 to 16 give 4 to 19. With an empty code a
  // one-character name gives 2 and is refused.
  const std::size_t display = Length(DisplayName(n, countryCode));
  if (display < kDisplayMin || display > kDisplayMax) c.problem = kDisplayLength;
  return c;
}

std::string DisplayName(std::string_view name, std::string_view countryCode) {
  return std::string(name) + "_" + std::string(countryCode);
}

std::string Display(std::string_view name) { return engine::escapeRichText(name); }

}  // namespace PlayerName
