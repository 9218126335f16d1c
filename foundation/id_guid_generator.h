#pragma once
// Plimb.Common.GUID.IdGuidGenerator: time-ordered GUIDs, a = b = c the 64-bit microsecond
// timestamp since the epoch, d the machine identifier (up to 6 bytes) and a 16-bit sequence, laid
// out so that on a little-endian machine the text sorts by time. Thread-safe per generator.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/clock.h"
#include "foundation/guid.h"
#include "foundation/id_generator.h"

namespace Plimb::Common::GUID {

class IdGuidGenerator : public IIdGenerator<foundation::Guid> {
 public:
  static constexpr int IDENTIFIER_MAX_BYTES = 6;
  static constexpr int SEQUENCE_BITS = 16;
  static constexpr std::int32_t SEQUENCE_BIT_MASK = 65535;

  using TimePoint = std::chrono::system_clock::time_point;
  using ClockPtr = std::shared_ptr<const engine::WallClock>;

  // Identifier 0, epoch 1970-01-01T00:00:00Z.
  explicit IdGuidGenerator(ClockPtr clock = {});
  // The integer's 8 bytes in the machine's byte order, the first 6 kept.
  explicit IdGuidGenerator(std::int64_t identifier, ClockPtr clock = {});
  IdGuidGenerator(std::int64_t identifier, TimePoint epoch, ClockPtr clock = {});
  // engine::Error "Identifier too long" for more than 6 bytes.
  explicit IdGuidGenerator(std::vector<std::uint8_t> identifier, ClockPtr clock = {});
  IdGuidGenerator(std::vector<std::uint8_t> identifier, TimePoint epoch, ClockPtr clock = {});

  // engine::Error "Clock is running backwards" when the clock reads earlier than the last id.
  // More than 65,536 ids within one clock reading wait for the next microsecond instead of
  // wrapping the sequence onto ids already given.
  foundation::Guid GenerateId() override;

  // How often a full sequence had to wait for the next microsecond.
  std::int32_t NextMicrosecondWait() const { return nextMicrosecondWait_; }

 private:
  IdGuidGenerator(std::vector<std::uint8_t> identifier, std::uint64_t epochMicros, ClockPtr clock);
  static std::vector<std::uint8_t> identifierBytes(std::int64_t identifier);
  static std::uint64_t microsSinceYearOne(TimePoint t);
  std::uint64_t now() const;
  void handleTime();

  std::mutex monitor_;
  ClockPtr clock_;
  std::uint64_t epoch_;
  std::vector<std::uint8_t> identifier_;
  std::uint64_t lastTimestamp_ = 0;
  std::int32_t sequence_ = 0;
  std::int32_t nextMicrosecondWait_ = 0;
};

}  // namespace Plimb::Common::GUID
