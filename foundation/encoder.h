#pragma once
// Plimb.Common.GUID.Encoder: 64-bit values in base 32 (digits 0-9, A-V).
#include <cstdint>
#include <string>
#include <string_view>

namespace Plimb::Common::GUID {

class Encoder {
 public:
  static constexpr std::string_view EncodingChars = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

  // Digits of a non-negative value without leading zeros ("0" for zero); a negative value always
  // gives 13 digits of its sign-extended 65 bits (-1 is thirteen V). withLeadingZero pads to 13.
  static std::string Encode32(std::int64_t number, bool withLeadingZero);
};

}  // namespace Plimb::Common::GUID
