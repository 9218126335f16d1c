#pragma once
// Time values of the text converters. Both count ticks of 100 ns, so a span prints with seven digits
// of fraction and a date-time covers the years 1 to 9999 from 0001-01-01 00:00:00.
#include <chrono>
#include <cstdint>

namespace ExtraFlowlet {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using TimeSpan = Ticks;

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Seconds of a span as the frame clock counts them.
inline float toSeconds(TimeSpan span) { return std::chrono::duration<float>(span).count(); }

struct DateTime {
  std::int64_t ticks = 0;  // since 0001-01-01 00:00:00; 0 is the minimum date-time

  static constexpr DateTime minValue() { return {}; }
  // Civil date and time; day and month from 1. Out-of-range parts are not checked here.
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            std::int64_t fractionTicks = 0);
  struct Parts {
    int year, month, day, hour, minute, second;
    std::int64_t fractionTicks;
  };
  Parts parts() const;
  constexpr bool operator==(const DateTime&) const = default;
};

}  // namespace ExtraFlowlet
