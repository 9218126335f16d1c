#pragma once
// Plimb.Common.GUID.Id64Generator: 64-bit time-ordered ids (snowflake layout):
//   bits 63..22 milliseconds since EPOCH, 21..17 datacenter, 16..12 worker, 11..0 sequence.
// Thread-safe: each generator holds its own lock for the whole of one id, the spin for the next
// millisecond included. Two generators with the same ids do not coordinate.
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/core/clock.h"
#include "foundation/id_generator.h"

namespace Plimb::Common::GUID {

class Id64Generator : public IIdGenerator<std::int64_t> {
 public:
  static constexpr std::int64_t EPOCH = 1351606710465;  // 2012-10-30T14:18:30.465Z in ms since 1970
  static constexpr int WORKER_ID_BITS = 5;
  static constexpr int DATACENTER_ID_BITS = 5;
  static constexpr int GENERATOR_ID_BITS = 10;
  static constexpr std::int64_t MAX_GENERATOR_ID = 1023;
  static constexpr std::int64_t MAX_WORKER_ID = 31;
  static constexpr std::int64_t MAX_DATACENTER_ID = 31;
  static constexpr int SEQUENCE_BITS = 12;
  static constexpr int WORKER_ID_SHIFT = 12;
  static constexpr int DATACENTER_ID_SHIFT = 17;
  static constexpr int TIMESTAMP_LEFT_SHIFT = 22;
  static constexpr std::int64_t SEQUENCE_MASK = 4095;

  // generatorId's low 5 bits are the worker, bits 5..9 the datacenter. InvalidOperationError
  // outside 0..1023. `clock` defaults to the system's UTC clock.
  Id64Generator(std::int32_t generatorId, std::int32_t sequence, std::shared_ptr<const engine::WallClock> clock = {});
  // InvalidOperationError for a worker (tested first) or datacenter id outside 0..31.
  Id64Generator(std::int32_t workerId, std::int32_t datacenterId, std::int32_t sequence,
                std::shared_ptr<const engine::WallClock> clock = {});

  // InvalidOperationError when the clock reads earlier than the last id's millisecond; the
  // generator is unchanged and goes on once the clock has caught up.
  std::int64_t GenerateId() override;

  std::int64_t WorkerId() const { return workerId_; }
  std::int64_t DatacenterId() const { return datacenterId_; }
  // How often a 4097th id within one millisecond had to wait for the next one.
  std::int32_t NextMillisecondWait = 0;

 private:
  std::int64_t currentTime() const;
  std::int64_t tillNextMillis(std::int64_t lastTimestamp);

  std::mutex monitor_;
  std::shared_ptr<const engine::WallClock> clock_;
  std::int64_t lastTimestamp_ = -1;
  std::int64_t sequence_ = 0;
  std::int64_t workerId_ = 0;
  std::int64_t datacenterId_ = 0;
};

namespace detail {
// The system UTC clock shared by generators built without one.
std::shared_ptr<const engine::WallClock> systemUtcClock();
void spinPause();
}  // namespace detail

}  // namespace Plimb::Common::GUID
