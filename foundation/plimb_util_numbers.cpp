/*
 * Scalar helpers and the float-to-int conversions behind them, all stateless. Each conversion
 * rounds in float first and then passes through one saturating cast, so PingPong and
 * CalculateIdealCount get a defined integer even from huge or NaN quotients. ClampRemap validates
 * its ranges and leaves the arithmetic to Remap, which checks nothing itself.
 */
#include "foundation/plimb_util_numbers.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "foundation/number_text.h"

namespace foundation {
namespace {
// Casting a float outside the int range is undefined, so the limits are tested first. INT_MAX has
// no exact float, hence >= against 2^31; -2^31 is exact and a valid int, hence the strict <.
int saturate(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.f) return INT_MAX;
  if (v < -2147483648.f) return INT_MIN;
  return static_cast<int>(v);
}
}  // namespace
int roundToInt(float v) { return saturate(std::nearbyint(v)); }  // default rounding: halves to even
int floorToInt(float v) { return saturate(std::floor(v)); }
int ceilToInt(float v) { return saturate(std::ceil(v)); }
}  // namespace foundation

namespace Plimb::Common::Util {

namespace {
// Equal ends give 0 rather than 0 / 0. A descending range works too: a = 10, b = 0, v = 2.5 gives
// -7.5 / -10 = 0.75.
float inverseLerpClamped(float a, float b, float v) { return a == b ? 0.f : engine::clamp01((v - a) / (b - a)); }
std::string range(float a, float b) { return "[" + foundation::shortText(a) + ".." + foundation::shortText(b) + "]"; }
}  // namespace

float InverseLerpUnclamped(float a, float b, float x) {
  if (a == b) return (x - a) * std::numeric_limits<float>::infinity();
  return (x - a) / (b - a);
}

// Extrapolates outside the old range: 15 from [0, 10] to [0, 100] gives 150.
float Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
  return newMin + (value - oldMin) / (oldMax - oldMin) * (newMax - newMin);
}

float ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax) {
  // Tested before the ranges themselves, so reversed old bounds are reported as a value out of
  // range: 5 with bounds 10 and 0 fails here.
  if (value < oldMin || value > oldMax)
    throw engine::ArgumentOutOfRangeError("value out of range " + range(oldMin, oldMax), "value",
                                          foundation::shortText(value));
  // The negated comparison rejects NaN bounds as well as equal ones, which would make Remap divide
  // by zero.
  if (!(oldMin < oldMax)) throw engine::ArgumentOutOfRangeError(range(oldMin, oldMax) + " range not correct!");
  if (!(newMin < newMax)) throw engine::ArgumentOutOfRangeError(range(newMin, newMax) + " range not correct!");
  return Remap(value, oldMin, oldMax, newMin, newMax);
}

float StepSnap(float from, float to, float value, int steps) {
  float t = inverseLerpClamped(from, to, value);
  auto last = static_cast<float>(steps - 1);
  float k = std::nearbyint(t * last);
  return engine::lerp(from, to, k / last);
}

int Repeat(int value, int count) {
  if (count < 1) return 0;
  // Closed form of "add count while negative, then reduce modulo count".
  int r = value % count;
  // The remainder takes the sign of value and lies above -count, so one addition is enough: -1
  // with count 5 becomes 4.
  return r < 0 ? r + count : r;
}

float PingPong(float value, int max) {
  if (max < 1) return 0;
  auto m = static_cast<float>(max);
  // n numbers the segment of length max that ends at or after value; odd segments rise and even
  // ones fall. With max 2, value 5 gives n = 3 and 5 - 4 = 1, while value 3 gives n = 2 and 4 - 3
  // = 1.
  int n = foundation::ceilToInt(value / m);
  // Compared with 0, not 1, since a negative odd n leaves a remainder of -1.
  if (n % 2 != 0) return value - static_cast<float>(n - 1) * m;
  return static_cast<float>(n) * m - value;
}

// A parabola that peaks at topHeight for x = 0.5 and crosses 0 at x = 0 and x = 1; beyond those
// its sign flips.
float GetNormalizedBellHeight(float topHeight, float x) {
  float d = x - 0.5f;
  return topHeight - 4.f * topHeight * (d * d);
}

bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                         float& size) {
  // A zero size would divide by zero; a zero count would make the cell size infinite.
  if (minSize == 0) throw engine::ArgumentOutOfRangeError("minSize must not be zero", "minSize", "0");
  if (maxSize == 0) throw engine::ArgumentOutOfRangeError("maxSize must not be zero", "maxSize", "0");
  // The largest size gives the fewest cells and the smallest the most. Space 100 with sizes 30 to
  // 45 allows 2 to 3, so a default of 5 becomes 3, the size 33.3 and the result false.
  int lowest = foundation::floorToInt(availableSpace / maxSize);
  int highest = foundation::floorToInt(availableSpace / minSize);
  int c = defaultCount < lowest ? lowest : (defaultCount > highest ? highest : defaultCount);
  if (c == 0)
    throw engine::ArgumentOutOfRangeError("count must not be zero", "defaultCount", std::to_string(defaultCount));
  // Written only after every check, so a throw leaves the caller's count and size as they were.
  count = c;
  size = availableSpace / static_cast<float>(c);
  return defaultCount >= lowest && defaultCount <= highest;
}

// The part left over is exp(-dampening * elapsed), which multiplies across steps, so two half
// steps cover as much as one whole step. Zero dampening gives 0, a negative one the full 1.
float DampenFactor(float dampening, float elapsed) {
  if (dampening < 0) return 1;
  return 1 - std::exp(-dampening * elapsed);
}

}  // namespace Plimb::Common::Util
