#pragma once
// One seed for every random generator of the game, so a run can be repeated: the calling thread's
// generators start over from `seed`, and every thread that takes its generator later starts from
// the same seed instead of its clock-based one. Runs that never call it stay clock-seeded.
#include <cstdint>
#include <optional>

namespace foundation {

void SeedRandom(std::int32_t seed);
// The seed set by SeedRandom, if any.
std::optional<std::int32_t> FixedSeed();

}  // namespace foundation
