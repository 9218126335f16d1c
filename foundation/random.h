#pragma once
// Plimb.Common.Random: the xorshift128 generator of the common toolbox, with the full set of draws
// (raw words, bytes, bits). Not thread-safe; take one per thread from Rand::ThreadSafe().
#include <cstdint>
#include <span>

#include "foundation/xorshift128.h"

namespace Plimb::Common {

class Random {
 public:
  // Seeded from the system's millisecond tick count.
  Random();
  explicit Random(std::int32_t seed) { Reinitialise(seed); }

  // Reseeds the words; the bit buffer of NextBool is left as it is.
  void Reinitialise(std::int32_t seed) { state_.seed(seed); }

  // [0, 2147483646]: a draw of 0x7FFFFFFF is thrown away and drawn again.
  std::int32_t Next();
  std::int32_t Next(std::int32_t upperBound) { return state_.nextBelow(upperBound); }
  std::int32_t Next(std::int32_t lowerBound, std::int32_t upperBound) {
    return state_.nextBetween(lowerBound, upperBound);
  }
  double NextDouble() { return state_.nextDouble(); }
  std::uint32_t NextUInt() { return state_.draw(); }
  // [0, 2147483647], one draw.
  std::int32_t NextInt() { return static_cast<std::int32_t>(state_.draw() & 0x7FFFFFFFu); }
  // Four bytes per draw, least significant first; a trailing group of 1 to 3 bytes costs one draw.
  void NextBytes(std::span<std::uint8_t> buffer);
  // 32 answers per draw, bit 31 first; true for a 0 bit.
  bool NextBool();

 private:
  foundation::detail::Xorshift128 state_;
  std::uint32_t bitBuffer_ = 0;
  std::uint32_t bitMask_ = 1;
};

// One generator per thread, seeded on the thread's first use.
class Rand {
 public:
  static Random& ThreadSafe();
};

}  // namespace Plimb::Common
