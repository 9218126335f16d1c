#pragma once
// Plimb.Common.Util.ToAlphabet: the short text of a large number, its leading group of three
// digits plus two more as a decimal and a magnitude suffix (1234 -> "1.23K", 10^15 -> "1AA").
// Later digits are dropped, not rounded.
#include <string>
#include <string_view>

#include "foundation/big_integer.h"

namespace Plimb::Common::Util {

std::string ToAlphabet(const foundation::BigInteger& number);
// Text holding a decimal number; its fraction is ignored. Negative numbers of up to four digits
// come back unchanged (-1234 stays "-1234"), unlike the integer form. ArgumentError for text that
// is empty or not a plain decimal number.
std::string ToAlphabet(std::string_view value);

}  // namespace Plimb::Common::Util
