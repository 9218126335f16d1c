/*
 * Turns each curve of the shared list into a bare function and two law factories, one timed by
 * duration and one by velocity. Both laws reduce the elapsed time to a 0 to 1 share and pass it to
 * the curve. Interpolate builds the same laws from a curve picked at run time through Function.
 */
#include "tween/easing.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "engine/tweening/curves.h"
#include "tween/tween_math.h"

namespace Forgeline::UniTween {

// The curves themselves are the shared set of engine/tweening/curves.h.
#define FORGELINE_EASING_FUNCTION(name) \
  float Easing::name##Function(float p) { return engine::curves::name(p); }
FORGELINE_EASING_CURVES(FORGELINE_EASING_FUNCTION)
#undef FORGELINE_EASING_FUNCTION

Easing::EasingDurationTween::EasingDurationTween(EasingFunction easing, float duration)
    : _duration(std::max(duration, kFloatEpsilon)), _easing(easing) {}

float Easing::EasingDurationTween::CalculateFinishTime(float) const { return _duration; }

float Easing::EasingDurationTween::CalculatePosition(float time, float) const {
  // The constructor keeps the duration above zero, so this division is defined. With duration 2,
  // time 0.5 evaluates the curve at 0.25, and times past 2 hold its end value.
  return _easing(Clamp01(time / _duration));
}

Easing::EasingVelocityTween::EasingVelocityTween(EasingFunction easing, Velocity velocity)
    : _velocity(static_cast<float>(velocity.PerSecond())), _easing(easing) {}

float Easing::EasingVelocityTween::CalculateFinishTime(float distance) const { return distance / _velocity; }

float Easing::EasingVelocityTween::CalculatePosition(float time, float distance) const {
  // A distance and velocity that are both 0 give NaN here, which fails the test below just as a
  // zero or negative ratio does.
  const float finish = distance / _velocity;
  // Nothing to cover (or no usable ratio): the run is over.
  if (!(finish > 0.f)) return _easing(1.f);
  // Distance 10 at 5 per second finishes at 2, so time 0.5 evaluates the curve at 0.25.
  return _easing(Clamp01(time / finish));
}

// The argument type alone picks the law: a float is a duration, a Velocity a speed.
#define FORGELINE_EASING_FACTORIES(name)                                                       \
  TweenPtr Easing::name(float duration) {                                                      \
    return std::make_shared<EasingDurationTween>(&Easing::name##Function, duration);           \
  }                                                                                            \
  TweenPtr Easing::name(Velocity velocity) {                                                   \
    return std::make_shared<EasingVelocityTween>(&Easing::name##Function, velocity);           \
  }
FORGELINE_EASING_CURVES(FORGELINE_EASING_FACTORIES)
#undef FORGELINE_EASING_FACTORIES

EasingFunction Easing::Function(Type type) {
  // Built from the same list as the Type enum, so a type's number is its index here and reordering
  // the list moves both together.
  static constexpr EasingFunction kFunctions[] = {
#define FORGELINE_EASING_POINTER(name) &Easing::name##Function,
      FORGELINE_EASING_CURVES(FORGELINE_EASING_POINTER)
#undef FORGELINE_EASING_POINTER
  };
  // Stops the build if the list and the engine's curve count drift apart, since the range check
  // below relies on that count.
  static_assert(std::size(kFunctions) == kCurveCount);
  const int i = static_cast<int>(type);
  return (i >= 0 && i < kCurveCount) ? kFunctions[i] : &Easing::LinearFunction;
}

TweenPtr Easing::Interpolate(Type type, float duration) {
  return std::make_shared<EasingDurationTween>(Function(type), duration);
}

TweenPtr Easing::Interpolate(Type type, Velocity velocity) {
  return std::make_shared<EasingVelocityTween>(Function(type), velocity);
}

}  // namespace Forgeline::UniTween
