/*
 * Turns a colour written as text into a Color. Text that starts with # is read as hex digits into
 * four channels of 0 to 255; everything else is lowercased and looked up in a short name table.
 * Nothing is trimmed, so a stray space makes the text fail.
 */
#include "engine/render/color_text.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> parseColorText(std::string_view s) {
  if (!s.empty() && s[0] == '#') {
    s.remove_prefix(1);
    // Alpha stays 255 when the text gives only three channels.
    int v[4] = {0, 0, 0, 255};
    if (s.size() == 3 || s.size() == 4) {
      for (std::size_t i = 0; i < s.size(); ++i) {
        int h = hexValue(s[i]);
        if (h < 0) return std::nullopt;
        // One digit stands for the same digit twice, which multiplying by 17 (0x11) does: F gives
        // 255 and 8 gives 136 (0x88).
        v[i] = h * 17;
      }
    } else if (s.size() == 6 || s.size() == 8) {
      for (std::size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexValue(s[2 * i]), lo = hexValue(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = hi * 16 + lo;
      }
    } else {
      return std::nullopt;
    }
    return Color::from8(v[0], v[1], v[2], v[3]);
  }
  std::string name;
  // tolower is undefined for negative values other than EOF, and a plain char can be negative,
  // hence the cast.
  for (char c : s) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr std::array<Named, 10> kNames = {{{"black", Color::from8(0, 0, 0)},
                                                   {"white", Color::from8(255, 255, 255)},
                                                   {"red", Color::from8(255, 0, 0)},
                                                   {"green", Color::from8(0, 255, 0)},
                                                   {"blue", Color::from8(0, 0, 255)},
                                                   {"yellow", Color::from8(255, 255, 0)},
                                                   {"orange", Color::from8(255, 128, 0)},
                                                   {"purple", Color::from8(160, 32, 240)},
                                                   {"grey", Color::from8(128, 128, 128)},
                                                   {"gray", Color::from8(128, 128, 128)}}};
  for (auto& n : kNames)
    if (name == n.name) return n.color;
  return std::nullopt;
}

}  // namespace engine
