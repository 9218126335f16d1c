/*
 * Does signed arithmetic on a sign and a magnitude split into limbs of nine decimal digits. The
 * magnitude helpers ignore signs; the operators pick a helper and work out the sign, then pass the
 * limbs through make(). That keeps one form per value, which the defaulted equality, Sign() and
 * compareMagnitude() depend on.
 */
#include "foundation/big_integer.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace foundation {

BigInteger::BigInteger(std::int64_t v) {
  negative_ = v < 0;
  // Magnitude in unsigned arithmetic so INT64_MIN negates without overflow.
  std::uint64_t m = negative_ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // Zero runs no iteration and so has no limbs.
  while (m) {
    limbs_.push_back(static_cast<std::uint32_t>(m % kBase));
    m /= kBase;
  }
}

// Strips high zero limbs, and drops the sign if none remain, so "-0" parses to the same value as
// "0".
BigInteger BigInteger::make(Limbs limbs, bool negative) {
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  BigInteger r;
  r.limbs_ = std::move(limbs);
  r.negative_ = negative && !r.limbs_.empty();
  return r;
}

BigInteger BigInteger::Parse(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw engine::ArgumentError("The value could not be parsed.", "text");
  Limbs limbs;
  for (std::size_t end = text.size(); end > 0;) {
    // Cuts nine digits at a time from the right: "1234567890" gives limbs 234567890 and 1. Leading
    // zeros in the text may leave zero limbs, which make() removes.
    std::size_t begin = end >= 9 ? end - 9 : 0;
    std::uint32_t limb = 0;
    for (std::size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<std::uint32_t>(text[i] - '0');
    limbs.push_back(limb);
    end = begin;
  }
  return make(std::move(limbs), negative);
}

BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
  if (exponent < 0) throw engine::ArgumentOutOfRangeError("exponent must be >= 0", "exponent", std::to_string(exponent));
  BigInteger result(1), b = base;
  // Squares the base once per exponent bit and multiplies in the set ones: exponent 5 is binary
  // 101, so the result takes b and b^4. The test on `exponent > 1` avoids a last, costly square
  // that nothing would use. Exponent 0 gives 1, even for base 0.
  for (; exponent; exponent >>= 1) {
    if (exponent & 1) result = result * b;
    if (exponent > 1) b = b * b;
  }
  return result;
}

std::string BigInteger::ToString() const {
  if (limbs_.empty()) return "0";
  std::string out = negative_ ? "-" : "";
  out += std::to_string(limbs_.back());
  for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
    std::string part = std::to_string(*it);
    // Limbs below the top one need their inner zeros: limbs 5 and 1 print as 1000000005, not 15.
    out.append(9 - part.size(), '0');
    out += part;
  }
  return out;
}

int BigInteger::compareMagnitude(const Limbs& a, const Limbs& b) {
  // With no leading zero limbs, the longer number is the larger.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

BigInteger::Limbs BigInteger::addMagnitude(const Limbs& a, const Limbs& b) {
  // The extra limb takes a final carry: 999999999 + 1 gives limbs 0 and 1.
  Limbs r(std::max(a.size(), b.size()) + 1, 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    std::uint64_t s = carry;
    if (i < a.size()) s += a[i];
    if (i < b.size()) s += b[i];
    r[i] = static_cast<std::uint32_t>(s % kBase);
    carry = static_cast<std::uint32_t>(s / kBase);
  }
  return r;
}

BigInteger::Limbs BigInteger::subtractMagnitude(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Taking 1 from limbs 0 and 1 gives -1, stored as 999999999 with a borrow, then 1 - 1 = 0.
    // make() trims that top zero.
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
    borrow = d < 0;
    r[i] = static_cast<std::uint32_t>(d < 0 ? d + kBase : d);
  }
  return r;
}

BigInteger BigInteger::operator-() const { return make(limbs_, !negative_); }

BigInteger BigInteger::operator+(const BigInteger& o) const {
  if (negative_ == o.negative_) return make(addMagnitude(limbs_, o.limbs_), negative_);
  // With unlike signs the smaller magnitude is taken from the larger, whose sign wins: 5 + (-8)
  // becomes -(8 - 5) = -3.
  if (compareMagnitude(limbs_, o.limbs_) >= 0) return make(subtractMagnitude(limbs_, o.limbs_), negative_);
  return make(subtractMagnitude(o.limbs_, limbs_), o.negative_);
}

BigInteger BigInteger::operator-(const BigInteger& o) const { return *this + (-o); }

BigInteger BigInteger::operator*(const BigInteger& o) const {
  if (limbs_.empty() || o.limbs_.empty()) return {};
  std::vector<std::uint64_t> acc(limbs_.size() + o.limbs_.size() + 1, 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    // Runs past the other number's limbs until the carry is spent. Every term is below 10^9 before
    // multiplying, so `cur` stays under 10^18 and fits in 64 bits.
    for (std::size_t j = 0; j < o.limbs_.size() || carry; ++j) {
      std::uint64_t cur = acc[i + j] + carry + (j < o.limbs_.size() ? std::uint64_t{limbs_[i]} * o.limbs_[j] : 0);
      acc[i + j] = cur % kBase;
      carry = cur / kBase;
    }
  }
  Limbs r(acc.begin(), acc.end());
  return make(std::move(r), negative_ != o.negative_);
}

std::strong_ordering BigInteger::operator<=>(const BigInteger& o) const {
  if (negative_ != o.negative_) return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  int c = compareMagnitude(limbs_, o.limbs_);
  // Between two negatives the larger magnitude is the smaller number: -8 < -5.
  if (negative_) c = -c;
  return c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace foundation
