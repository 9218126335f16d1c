/*
 * Plays several laws back to back: the constructor fixes each segment's finish time once, and a
 * position lookup walks those stored times to find the active segment.
 */
#include "tween/composite_tween.h"

#include "engine/core/errors.h"

namespace Forgeline::UniTween {

CompositeTween::CompositeTween(std::vector<Segment> tweens) : _tweens(std::move(tweens)) {
  _times.reserve(_tweens.size());
  for (const auto& [law, d] : _tweens) {
    _totalDistance += d;
    _times.push_back(law->CalculateFinishTime(d));
  }
}

float CompositeTween::CalculateFinishTime(float) const {
  float total = 0;
  for (float t : _times) total += t;
  return total;
}

float CompositeTween::CalculatePosition(float time, float) const {
  if (_tweens.empty()) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
  std::size_t i = 0;
  float covered = 0;
  // The last segment is never stepped past, so its own law answers for any later time. With finish
  // times 1 and 2, time 1.5 leaves 0.5 for the second segment.
  while (i + 1 < _tweens.size() && time > _times[i]) {
    covered += _tweens[i].second;
    time -= _times[i];
    ++i;
  }
  const auto& [law, d] = _tweens[i];
  const float p = law->CalculatePosition(time, d);
  if (_totalDistance == 0.f) return p;
  // With distances 1 and 3, halfway through the second segment gives (1 + 0.5 * 3) / 4 = 0.625.
  return (covered + p * d) / _totalDistance;
}

}  // namespace Forgeline::UniTween
