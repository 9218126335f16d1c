/*
 * Converts local times to and from their 19-character text form and cuts the clock's local time to
 * whole seconds.
 */
#include "engine/notify/game_notification.h"

#include <cstdio>

#include "engine/core/clock.h"

namespace engine {

std::string formatLocalTime(LocalTime t) { return formatDateTime(std::chrono::sys_seconds{t.time_since_epoch()}); }

std::optional<LocalTime> parseLocalTime(const std::string& text) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s;
  char tail;
  // The width test alone would accept "2025-3-11T20:15:42x", also 19 characters. There the
  // trailing %c picks up the x, so sscanf returns 7 instead of 6 and the text is refused.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return LocalTime{sys_days{ymd}.time_since_epoch()} + hours(h) + minutes(mi) + seconds(s);
}

LocalTime localNow(const WallClock& clock) {
  return LocalTime{std::chrono::floor<std::chrono::seconds>(clock.nowLocal().time_since_epoch())};
}

}  // namespace engine
