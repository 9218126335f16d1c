/*
 * Stores one seed for the whole process and restarts the calling thread's two generators; those
 * already made on other threads run on unchanged.
 */
#include "foundation/random_seed.h"

#include <atomic>

#include "foundation/random.h"
#include "foundation/random_faster.h"

namespace foundation {

namespace detail {
std::atomic<bool> gSeedFixed{false};
std::atomic<std::int32_t> gSeed{0};
}  // namespace detail

void SeedRandom(std::int32_t seed) {
  detail::gSeed = seed;
  // Raised after the seed is stored, so FixedSeed cannot pair it with the initial value.
  detail::gSeedFixed = true;
  Forgeline::Utility::RandomInstance::This().Reinitialise(seed);
  Plimb::Common::Rand::ThreadSafe().Reinitialise(seed);
}

std::optional<std::int32_t> FixedSeed() {
  if (!detail::gSeedFixed) return std::nullopt;
  return detail::gSeed.load();
}

}  // namespace foundation
