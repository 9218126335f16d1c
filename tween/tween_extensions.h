#pragma once
// The speed of a law where it starts and where it finishes, by a one-sided difference over
// `Tweener::TIME_DELTA`, in distance units per second. The in/out plays join curves to
// constant-speed stretches with them.
#include "tween/i_tween.h"
#include "tween/velocity.h"

namespace Forgeline::UniTween {

class TweenExtensions {
 public:
  static Velocity CalculateStartVelocity(const ITween& tween, float distance);
  static Velocity CalculateFinishVelocity(const ITween& tween, float distance);
};

}  // namespace Forgeline::UniTween
