/*
 * Scales raw 32-bit draws into bounded integers and makes the start value for a thread's
 * generator. A valid bounded call takes exactly one draw, even for an empty range, so the sequence
 * advances equally whatever the bounds.
 */
#include "foundation/xorshift128.h"

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/errors.h"
#include "foundation/random_seed.h"

namespace foundation::detail {

std::int32_t Xorshift128::nextBelow(std::int32_t upperBound) {
  if (upperBound < 0)
    throw engine::ArgumentOutOfRangeError("upperBound must be >=0", "upperBound", std::to_string(upperBound));
  std::uint32_t v = draw() & 0x7FFFFFFFu;
  // The masked draw is at most 2^31 - 1, so the fraction stays below 1: upperBound 10 with v =
  // 2^30 gives 0.5 * 10 = 5. A bound of 0 gives 0.
  return static_cast<std::int32_t>(REAL_UNIT_INT * static_cast<double>(v) * upperBound);
}

std::int32_t Xorshift128::nextBetween(std::int32_t lowerBound, std::int32_t upperBound) {
  if (lowerBound > upperBound)
    throw engine::ArgumentOutOfRangeError("upperBound must be >=lowerBound", "upperBound",
                                          std::to_string(upperBound));
  std::uint32_t v = draw();
  // Subtracting as unsigned avoids signed overflow. A span too wide for int32 turns negative:
  // -2000000000 to 2000000000 gives 4000000000, which wraps to -294967296.
  auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(upperBound) - static_cast<std::uint32_t>(lowerBound));
  if (range >= 0)
    return lowerBound + static_cast<std::int32_t>(REAL_UNIT_INT * static_cast<double>(v & 0x7FFFFFFFu) * range);
  // The span overflowed int32: scale the whole 32-bit draw by the 64-bit span. The sum is taken in
  // 64 bits; it always lies below upperBound, so it fits the 32-bit result.
  std::int64_t span = static_cast<std::int64_t>(upperBound) - lowerBound;
  auto offset = static_cast<std::int64_t>(REAL_UNIT_UINT * static_cast<double>(v) * static_cast<double>(span));
  return static_cast<std::int32_t>(lowerBound + offset);
}

std::int32_t tickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

namespace {
std::uint32_t threadNumber() {
  static std::atomic<std::uint32_t> next{1};
  thread_local std::uint32_t mine = next.fetch_add(1);
  return mine;
}
}  // namespace

std::int32_t threadSeed() {
  if (auto fixed = FixedSeed()) return *fixed;
  // The thread's number keeps seeds apart when two threads start in the same millisecond.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(tickCount()) * 31u + threadNumber());
}

}  // namespace foundation::detail
