/*
 * Packs a millisecond timestamp, two fixed ids and a counter into one 64-bit id. GenerateId reads
 * the clock under the lock and compares it with the previous id's timestamp, then refuses, counts
 * up or restarts the counter, and stores the time it used. When the counter wraps, tillNextMillis
 * spins until the clock has moved on.
 */
#include "foundation/id64_generator.h"

#include <chrono>
#include <string>
#include <thread>

namespace Plimb::Common::GUID {

namespace detail {
std::shared_ptr<const engine::WallClock> systemUtcClock() {
  static const auto clock = std::make_shared<const engine::SystemClock>();
  return clock;
}

void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}
}  // namespace detail

Id64Generator::Id64Generator(std::int32_t generatorId, std::int32_t sequence,
                             std::shared_ptr<const engine::WallClock> clock)
    : Id64Generator(generatorId & 31, (generatorId >> 5) & 31, sequence, std::move(clock)) {
  // Tests the raw value because the masks above always yield ids in range: 1024 would otherwise
  // pass as worker 0, datacenter 0. A valid 37 becomes worker 5, datacenter 1.
  if (generatorId < 0 || generatorId > MAX_GENERATOR_ID)
    throw engine::InvalidOperationError(
        "Generator Id can't be greater than " + std::to_string(MAX_GENERATOR_ID) + " or less than 0");
}

Id64Generator::Id64Generator(std::int32_t workerId, std::int32_t datacenterId, std::int32_t sequence,
                             std::shared_ptr<const engine::WallClock> clock)
    : clock_(clock ? std::move(clock) : detail::systemUtcClock()) {
  if (workerId < 0 || workerId > MAX_WORKER_ID)
    throw engine::InvalidOperationError(
        "Worker Id can't be greater than " + std::to_string(MAX_WORKER_ID) + " or less than 0");
  if (datacenterId < 0 || datacenterId > MAX_DATACENTER_ID)
    throw engine::InvalidOperationError(
        "Datacenter Id can't be greater than " + std::to_string(MAX_DATACENTER_ID) + " or less than 0");
  workerId_ = workerId;
  datacenterId_ = datacenterId;
  sequence_ = sequence;
}

std::int64_t Id64Generator::currentTime() const {
  // Truncated toward zero, as a fractional millisecond count cast to an integer.
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock_->nowUtc().time_since_epoch()).count();
}

std::int64_t Id64Generator::tillNextMillis(std::int64_t lastTimestamp) {
  ++NextMillisecondWait;
  std::int64_t ts = currentTime();
  // Compares with <= so that a clock stepping back during the wait keeps spinning until it passes
  // lastTimestamp.
  while (ts <= lastTimestamp) {
    detail::spinPause();
    ts = currentTime();
  }
  return ts;
}

std::int64_t Id64Generator::GenerateId() {
  std::lock_guard lock(monitor_);
  std::int64_t ts = currentTime();
  if (ts < lastTimestamp_)
    throw engine::InvalidOperationError("Clock moved backwards. Refusing to generate id for " +
                                        std::to_string(lastTimestamp_ - ts) + " milliseconds");
  if (ts == lastTimestamp_) {
    sequence_ = (sequence_ + 1) & SEQUENCE_MASK;
    // 4095 + 1 masks to 0, a number this millisecond may already have used, so the id needs a
    // later timestamp.
    if (sequence_ == 0) ts = tillNextMillis(lastTimestamp_);
  } else {
    sequence_ = 0;
  }
  // Stores the time reached after any wait; with the older one, the next call would restart the
  // sequence at 0 in the same millisecond and repeat this id.
  lastTimestamp_ = ts;
  // Wrapping 64-bit arithmetic: bits shifted past bit 63 are dropped.
  std::uint64_t id = ((static_cast<std::uint64_t>(ts) - static_cast<std::uint64_t>(EPOCH)) << TIMESTAMP_LEFT_SHIFT) |
                     (static_cast<std::uint64_t>(datacenterId_) << DATACENTER_ID_SHIFT) |
                     (static_cast<std::uint64_t>(workerId_) << WORKER_ID_SHIFT) |
                     static_cast<std::uint64_t>(sequence_);
  return static_cast<std::int64_t>(id);
}

}  // namespace Plimb::Common::GUID
