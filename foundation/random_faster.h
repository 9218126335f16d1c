#pragma once
// Forgeline.Utility.RandomFaster: the lean xorshift128 generator behind the collection shuffles,
// the loading tips and the random-duration tween. Not thread-safe; take one per thread from
// RandomInstance::This().
#include <cstdint>

#include "foundation/xorshift128.h"

namespace Forgeline::Utility {

class RandomFaster {
 public:
  explicit RandomFaster(std::int32_t seed) { Reinitialise(seed); }

  // Reseeds; the sequence starts over exactly as for a new generator with this seed.
  void Reinitialise(std::int32_t seed) { state_.seed(seed); }

  // [0, upperBound), 0 for 0 (still one draw). ArgumentOutOfRangeError for a negative bound.
  std::int32_t Next(std::int32_t upperBound) { return state_.nextBelow(upperBound); }
  // [lowerBound, upperBound), lowerBound when equal. ArgumentOutOfRangeError when upper < lower.
  std::int32_t Next(std::int32_t lowerBound, std::int32_t upperBound) {
    return state_.nextBetween(lowerBound, upperBound);
  }
  // [0, 1).
  double NextDouble() { return state_.nextDouble(); }

 private:
  foundation::detail::Xorshift128 state_;
};

// One generator per thread, seeded on the thread's first use.
class RandomInstance {
 public:
  static RandomFaster& This();
};

}  // namespace Forgeline::Utility
