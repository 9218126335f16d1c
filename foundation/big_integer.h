#pragma once
// An arbitrary-precision signed integer, as small as the number labels need: built from a 64-bit
// value or decimal text, added, subtracted, multiplied, compared and written in decimal.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(std::int64_t v);  // NOLINT: integers convert implicitly, as in arithmetic
  // Optional sign and at least one decimal digit; ArgumentError otherwise.
  static BigInteger Parse(std::string_view text);
  static BigInteger Pow(const BigInteger& base, int exponent);

  int Sign() const { return negative_ ? -1 : (limbs_.empty() ? 0 : 1); }
  std::string ToString() const;

  BigInteger operator-() const;
  BigInteger operator+(const BigInteger& o) const;
  BigInteger operator-(const BigInteger& o) const;
  BigInteger operator*(const BigInteger& o) const;
  bool operator==(const BigInteger& o) const = default;
  std::strong_ordering operator<=>(const BigInteger& o) const;

 private:
  using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first, no leading zeros
  static constexpr std::uint32_t kBase = 1000000000u;
  static int compareMagnitude(const Limbs& a, const Limbs& b);
  static Limbs addMagnitude(const Limbs& a, const Limbs& b);
  static Limbs subtractMagnitude(const Limbs& a, const Limbs& b);  // |a| >= |b|
  static BigInteger make(Limbs limbs, bool negative);

  Limbs limbs_;
  bool negative_ = false;  // never set for zero
};

}  // namespace foundation
