#include "engine/core/clock.h"

#include <ctime>

namespace engine {

std::chrono::seconds SystemClock::utcOffset(std::chrono::system_clock::time_point when) const {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
