/*
 * Turns attribute pairs into JSON text made of ASCII alone. ToCompactJson joins the pairs and
 * passes each key and value to QuoteJson, which handles ASCII bytes itself and sends the rest
 * through decode and appendUnit. decode moves the caller's index forward by at least one byte on
 * every path, so the loop also ends on malformed text.
 */
#include "app/publisher/analytics_json.h"

#include <cstdint>
#include <cstdio>

namespace Quorvel::Analytics {
namespace {

void appendUnit(std::string& out, std::uint32_t unit) {
  // Holds the backslash, the u, four digits and the terminator; a value above 0xFFFF needs more
  // digits, so QuoteJson splits it first.
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
  out += buf;
}

// Decodes one UTF-8 sequence at text[i] and moves past it; a malformed one gives U+FFFD and
// consumes one byte, so decoding always goes on.
std::uint32_t decode(std::string_view text, std::size_t& i) {
  auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = at(i);
  std::size_t extra = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF)
    extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF4)
    extra = 3;
  // Bytes 0x80..0xC1 and 0xF5 upward cannot start a sequence and leave extra at 0. The last byte
  // needed sits at i + extra, so that index must be inside the text.
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the 5, 4 or 3 payload bits of the lead. For C3 A9 that is 3, and the loop makes 3 << 6 |
  // 0x29 = 0xE9.
  std::uint32_t cp = lead & (0x3Fu >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    const std::uint8_t c = at(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Overlong forms and UTF-16 surrogates are not characters.
  static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string QuoteJson(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      // Inside the switch, `continue` goes on with the for loop, whose index has already moved
      // past this byte.
      switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
      }
      if (c >= 32 && c <= 126)
        out += static_cast<char>(c);
      else
        appendUnit(out, c);
      continue;
    }
    std::uint32_t cp = decode(text, i);
    if (cp > 0xFFFF) {
      // U+1F600 leaves 0xF600: its high ten bits, 0x3D, give d83d and its low ten, 0x200, give
      // de00.
      cp -= 0x10000;
      appendUnit(out, 0xD800 + (cp >> 10));
      appendUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
      appendUnit(out, cp);
    }
  }
  out += '"';
  return out;
}

std::string ToCompactJson(const Attributes& attributes) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : attributes) {
    if (!first) out += ',';
    first = false;
    out += QuoteJson(key);
    out += ':';
    out += QuoteJson(value);
  }
  out += '}';
  return out;
}

}  // namespace Quorvel::Analytics
