/*
 * Shortens decimal numbers by working on their digit text, so their size is not bound to a machine
 * integer. Both ToAlphabet forms split off the sign, return short numbers early and hand the
 * digits to shorten, which scales the leading ones and appends the suffix for the digit count.
 */
#include "foundation/plimb_util_alphabet.h"

#include <algorithm>
#include <charconv>

#include "engine/core/errors.h"
#include "foundation/number_text.h"

namespace Plimb::Common::Util {

namespace {

std::string suffix(std::size_t digits) {
  if (digits <= 3) return "";
  if (digits <= 6) return "K";
  if (digits <= 9) return "M";
  if (digits <= 12) return "B";
  if (digits <= 15) return "T";
  // Every three more digits advance the second letter, every 78 the first: 16 digits give AA, 19
  // give AB, 94 give BA.
  std::size_t n = digits - 16;
  return {static_cast<char>('A' + n / 78), static_cast<char>('A' + (n / 3) % 26)};
}

// Steps shared by both forms: `digits` holds only decimal digits.
std::string shorten(std::string_view prefix, std::string_view digits) {
  std::size_t d = digits.size();
  // The leading group has one to three digits: for 12345, g is 2, lead is 1234 and the result is
  // 12.34K.
  std::size_t g = d % 3 == 0 ? 3 : d % 3;
  std::string_view lead = digits.substr(0, std::min(g + 2, d));
  long value = 0;
  std::from_chars(lead.data(), lead.data() + lead.size(), value);
  return std::string(prefix) + foundation::shortText(static_cast<double>(value) / 100.0) + suffix(d);
}

bool isDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ToAlphabet(const foundation::BigInteger& number) {
  std::string s = number.ToString();
  bool negative = number.Sign() < 0;
  // The sign counts in s.size(), hence 4 against 3. Zero goes on to shorten and still comes out as
  // 0.
  if ((negative && s.size() <= 4) || (number.Sign() > 0 && s.size() <= 3)) return s;
  std::string_view digits(s);
  if (negative) digits.remove_prefix(1);
  return shorten(negative ? "-" : "", digits);
}

std::string ToAlphabet(std::string_view value) {
  std::string_view kept = value.substr(0, value.find('.'));
  std::string_view fraction = kept.size() < value.size() ? value.substr(kept.size() + 1) : std::string_view{};
  bool negative = !kept.empty() && kept[0] == '-';
  std::string_view digits = negative ? kept.substr(1) : kept;
  // An empty fraction passes isDigits, so "12." is accepted, while ".5" and "1.2.3" throw.
  if (digits.empty() || !isDigits(digits) || !isDigits(fraction))
    throw engine::ArgumentError("value must hold a decimal number", "value");
  if (digits.size() <= (negative ? 4u : 3u)) return std::string(kept);
  return shorten(negative ? "-" : "", digits);
}

}  // namespace Plimb::Common::Util
