/*
 * Maps a pattern's fields for data visitors and checks that its parallel arrays fit together. Data
 * can fill the fields with any values, so problem() has to come back empty before steps are
 * indexed or played.
 */
#include "engine/haptics/haptic_pattern.h"

#include <numeric>

#include "engine/core/strings.h"

namespace engine {

void HapticPattern::visit(FieldVisitor& v) {
  field(v, "text", text);
  field(v, "timings", timings);
  field(v, "amplitudes", amplitudes);
  field(v, "repeat", repeat);
  field(v, "rumbleTimings", rumbleTimings);
  field(v, "rumbleLow", rumbleLow);
  field(v, "rumbleHigh", rumbleHigh);
  field(v, "rumbleRepeat", rumbleRepeat);
}

// Stops at the first fault found. The waveform is required, while the rumble part may be left out
// entirely: three empty arrays agree in size.
std::string HapticPattern::problem() const {
  if (timings.empty()) return "timings: no steps";
  for (std::size_t i = 0; i < timings.size(); ++i)
    if (timings[i] < 0) return format("timings[{}]: {} ms is negative", i, timings[i]);
  if (amplitudes.size() != timings.size())
    return format("amplitudes: {} values for {} steps", amplitudes.size(), timings.size());
  for (std::size_t i = 0; i < amplitudes.size(); ++i)
    if (amplitudes[i] < 0 || amplitudes[i] > 255) return format("amplitudes[{}]: {} is outside 0..255", i, amplitudes[i]);
  // With 4 steps, 0 to 3 are valid loop starts and 4 is refused.
  if (repeat != -1 && (repeat < 0 || repeat >= static_cast<std::int32_t>(timings.size())))
    return format("repeat: {} is not -1 or a step index", repeat);
  // Must precede the loop below, which indexes all three arrays by the same i.
  if (rumbleLow.size() != rumbleTimings.size() || rumbleHigh.size() != rumbleTimings.size())
    return format("rumble: {} low and {} high strengths for {} steps", rumbleLow.size(), rumbleHigh.size(),
                  rumbleTimings.size());
  for (std::size_t i = 0; i < rumbleTimings.size(); ++i) {
    if (rumbleTimings[i] < 0) return format("rumbleTimings[{}]: {} ms is negative", i, rumbleTimings[i]);
    if (rumbleLow[i] < 0 || rumbleLow[i] > 1 || rumbleHigh[i] < 0 || rumbleHigh[i] > 1)
      return format("rumble[{}]: strengths must be within 0..1", i);
  }
  // Without rumble steps only -1 passes.
  if (rumbleRepeat != -1 && (rumbleRepeat < 0 || rumbleRepeat >= static_cast<std::int32_t>(rumbleTimings.size())))
    return format("rumbleRepeat: {} is not -1 or a step index", rumbleRepeat);
  return {};
}

// The 64-bit start value sets the type of the sum. Steps 0, 40, 80, 40 give 160, and no steps give
// 0.
std::int64_t HapticPattern::durationMs() const { return std::accumulate(timings.begin(), timings.end(), std::int64_t{0}); }

}  // namespace engine
