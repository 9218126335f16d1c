/*
 * Turns civil dates and times into ticks and back. Both directions pass through a day number that
 * is 0 on 0001-01-01, and the time of day is added or split off as the remainder of a day.
 */
#include "bindings/time_values.h"

namespace ExtraFlowlet {

namespace {
// Days between 0001-01-01 and the civil date, proleptic Gregorian (H. Hinnant, "chrono-Compatible
// Low-Level Date Algorithms", days_from_civil, shifted from the 1970 epoch to year 1).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day comes last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01, y becomes 0 and doe 306, and 306 - 719468 + 719162 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468 - 719162;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the following civil year, undoing the shift made in
  // daysFromCivil.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}
}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks) {
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + fractionTicks};
}

DateTime::Parts DateTime::parts() const {
  Parts p{};
  // Needs ticks of 0 or more, since division and remainder round toward zero.
  civilFromDays(ticks / kTicksPerDay, p.year, p.month, p.day);
  std::int64_t rest = ticks % kTicksPerDay;
  p.fractionTicks = rest % kTicksPerSecond;
  std::int64_t secs = rest / kTicksPerSecond;
  p.second = static_cast<int>(secs % 60);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.hour = static_cast<int>(secs / 3600);
  return p;
}

}  // namespace ExtraFlowlet
