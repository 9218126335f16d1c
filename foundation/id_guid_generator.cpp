/*
 * Builds ids from the microseconds since an epoch, a fixed identifier and a counter. The public
 * constructors all end in the private one, which settles clock and epoch and checks the
 * identifier. GenerateId holds monitor_ while handleTime moves lastTimestamp_ and sequence_
 * forward, then packs both into the Guid; no two calls leave the same pair, which keeps one
 * generator's ids distinct.
 */
#include "foundation/id_guid_generator.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/id64_generator.h"

namespace Plimb::Common::GUID {

namespace {
// 100-nanosecond ticks from 0001-01-01T00:00:00 to 1970-01-01T00:00:00.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
}  // namespace

std::uint64_t IdGuidGenerator::microsSinceYearOne(TimePoint t) {
  // floor rounds times before 1970 down to the earlier tick, not towards zero. The Unix epoch
  // itself gives 62135596800000000 microseconds.
  std::int64_t ticks = std::chrono::floor<Ticks>(t.time_since_epoch()).count() + kTicksAtUnixEpoch;
  return static_cast<std::uint64_t>(ticks / 10);
}

std::vector<std::uint8_t> IdGuidGenerator::identifierBytes(std::int64_t identifier) {
  std::uint8_t raw[8];
  std::memcpy(raw, &identifier, sizeof raw);
  return {raw, raw + IDENTIFIER_MAX_BYTES};
}

// An epochMicros of 0 means none was given and selects 1970.
IdGuidGenerator::IdGuidGenerator(std::vector<std::uint8_t> identifier, std::uint64_t epochMicros, ClockPtr clock)
    : clock_(clock ? std::move(clock) : detail::systemUtcClock()),
      epoch_(epochMicros ? epochMicros : microsSinceYearOne(TimePoint{})) {
  if (identifier.size() > IDENTIFIER_MAX_BYTES) throw engine::Error("Identifier too long");
  identifier_ = std::move(identifier);
}

IdGuidGenerator::IdGuidGenerator(ClockPtr clock) : IdGuidGenerator(std::int64_t{0}, std::move(clock)) {}
IdGuidGenerator::IdGuidGenerator(std::int64_t identifier, ClockPtr clock)
    : IdGuidGenerator(identifierBytes(identifier), std::uint64_t{0}, std::move(clock)) {}
IdGuidGenerator::IdGuidGenerator(std::int64_t identifier, TimePoint epoch, ClockPtr clock)
    : IdGuidGenerator(identifierBytes(identifier), microsSinceYearOne(epoch), std::move(clock)) {}
IdGuidGenerator::IdGuidGenerator(std::vector<std::uint8_t> identifier, ClockPtr clock)
    : IdGuidGenerator(std::move(identifier), std::uint64_t{0}, std::move(clock)) {}
IdGuidGenerator::IdGuidGenerator(std::vector<std::uint8_t> identifier, TimePoint epoch, ClockPtr clock)
    : IdGuidGenerator(std::move(identifier), microsSinceYearOne(epoch), std::move(clock)) {}

std::uint64_t IdGuidGenerator::now() const { return microsSinceYearOne(clock_->nowUtc()) - epoch_; }

void IdGuidGenerator::handleTime() {
  std::uint64_t ts = now();
  if (ts > lastTimestamp_) {
    lastTimestamp_ = ts;
    sequence_ = 0;
    return;
  }
  // An equal reading goes on to the counter. An earlier one throws before any state changes, so
  // calls succeed again once the clock has caught up.
  if (ts < lastTimestamp_) throw engine::Error("Clock is running backwards");
  if (sequence_ < SEQUENCE_BIT_MASK) {
    ++sequence_;
    return;
  }
  // Only 16 bits of the sequence reach the GUID: spin for the next microsecond rather than
  // repeat an id.
  ++nextMicrosecondWait_;
  while ((ts = now()) <= lastTimestamp_) detail::spinPause();
  // The loop above also sits out a clock that steps back while it spins, without throwing;
  // monitor_ stays held meanwhile.
  lastTimestamp_ = ts;
  sequence_ = 0;
}

foundation::Guid IdGuidGenerator::GenerateId() {
  std::lock_guard lock(monitor_);
  handleTime();
  std::array<std::uint8_t, 8> d{};
  std::copy(identifier_.begin(), identifier_.end(), d.begin() + 2);
  auto seq = static_cast<std::uint16_t>(sequence_);
  std::memcpy(d.data(), &seq, sizeof seq);
  // Until here d holds the sequence, then the identifier. Reversing all eight bytes puts the
  // sequence last, high byte first: 0x0102 becomes 01 02 in d[6] and d[7].
  if constexpr (std::endian::native == std::endian::little) std::reverse(d.begin(), d.end());
  foundation::Guid g;
  g.a = static_cast<std::uint32_t>(lastTimestamp_ >> 32);
  g.b = static_cast<std::uint16_t>(lastTimestamp_ >> 16);
  g.c = static_cast<std::uint16_t>(lastTimestamp_);
  g.d = d;
  return g;
}

}  // namespace Plimb::Common::GUID
