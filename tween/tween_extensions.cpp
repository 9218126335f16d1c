/*
 * Measures a law's speed at its two ends by evaluating it one small step apart. Positions are
 * fractions of the distance, so each difference is multiplied by the distance before it is divided
 * by the step.
 */
#include "tween/tween_extensions.h"

#include "tween/tweener.h"

namespace Forgeline::UniTween {

// The difference is taken in single precision, the division by the step in double.
Velocity TweenExtensions::CalculateStartVelocity(const ITween& tween, float distance) {
  const float h = static_cast<float>(Tweener::TIME_DELTA);
  const float moved = (tween.CalculatePosition(h, distance) - tween.CalculatePosition(0.f, distance)) * distance;
  return Velocity::FromPerSecond(moved / Tweener::TIME_DELTA);
}

Velocity TweenExtensions::CalculateFinishVelocity(const ITween& tween, float distance) {
  const float h = static_cast<float>(Tweener::TIME_DELTA);
  const float finish = tween.CalculateFinishTime(distance);
  // Steps backwards, since a law may hold its end value past the finish and would then measure 0.
  const float moved =
      (tween.CalculatePosition(finish, distance) - tween.CalculatePosition(finish - h, distance)) * distance;
  return Velocity::FromPerSecond(moved / Tweener::TIME_DELTA);
}

}  // namespace Forgeline::UniTween
