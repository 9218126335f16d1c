#pragma once
// A 128-bit GUID value: a 32-bit field a, 16-bit fields b and c and eight bytes d. Its text is
// a, b, c in lower-case hexadecimal (8, 4, 4 digits), then d0 d1, then d2..d7, joined by hyphens.
#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace foundation {

struct Guid {
  std::uint32_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t c = 0;
  std::array<std::uint8_t, 8> d{};

  auto operator<=>(const Guid&) const = default;
  std::string ToString() const;
};

}  // namespace foundation
