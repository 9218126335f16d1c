/*
 * Looks up the platform's local offset from UTC at a given moment and formats whole-second times
 * as fixed-width text.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::chrono::seconds SystemClock::utcOffset(std::chrono::system_clock::time_point when) const {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

std::string formatDateTime(std::chrono::sys_seconds t) {
  using namespace std::chrono;
  // Flooring rounds towards the past, so times before 1970 still leave a time of day from 00:00:00
  // up: -1 s gives 1969-12-31 and 23:59:59.
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss hms{t - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace engine
