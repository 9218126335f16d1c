#pragma once
// The wall clock, injectable so date logic (daily rewards, reminders) is testable.
#include <chrono>
#include <memory>
#include <string>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point nowUtc() const = 0;
  // Offset of local time from UTC at `when`.
  virtual std::chrono::seconds utcOffset(std::chrono::system_clock::time_point when) const = 0;
  std::chrono::system_clock::time_point nowLocal() const { return nowUtc() + utcOffset(nowUtc()); }
};

class SystemClock final : public WallClock {
 public:
  std::chrono::system_clock::time_point nowUtc() const override { return std::chrono::system_clock::now(); }
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point when) const override;
};

// A clock tests set and advance by hand.
class FixedClock final : public WallClock {
 public:
  explicit FixedClock(std::chrono::system_clock::time_point t, std::chrono::seconds offset = {})
      : now_(t), offset_(offset) {}
  std::chrono::system_clock::time_point nowUtc() const override { return now_; }
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point) const override { return offset_; }
  void set(std::chrono::system_clock::time_point t) { now_ = t; }
  void advance(std::chrono::system_clock::duration d) { now_ += d; }

 private:
  std::chrono::system_clock::time_point now_;
  std::chrono::seconds offset_;
};

// "2025-03-11T20:15:42": a time to the second as ISO 8601 date and time, without a zone (the
// caller knows whether it is UTC or local wall-clock time).
std::string formatDateTime(std::chrono::sys_seconds t);

}  // namespace engine
