#pragma once
// The 31 easing curves of the AHEasing set on normalised time, in single precision, each with a
// duration law and a velocity law, and the selector by `Easing::Type`.
//
//   auto law = Easing::Interpolate(Easing::Type::OutQuad, 0.2f);   // 0.2 s
//   float p = law->CalculatePosition(0.1f, 1);                      // 0.75
#include "tween/i_tween.h"
#include "tween/velocity.h"

namespace Forgeline::UniTween {

using EasingFunction = float (*)(float);

// In `Easing::Type` order.
#define FORGELINE_EASING_CURVES(X)                                                                            \
  X(InBack) X(OutBack) X(InOutBack) X(InBounce) X(OutBounce) X(InOutBounce) X(InCirc) X(OutCirc) X(InOutCirc) \
  X(InCubic) X(OutCubic) X(InOutCubic) X(InElastic) X(OutElastic) X(InOutElastic) X(InExpo) X(OutExpo)        \
  X(InOutExpo) X(Linear) X(InQuad) X(OutQuad) X(InOutQuad) X(InQuart) X(OutQuart) X(InOutQuart) X(InQuint)    \
  X(OutQuint) X(InOutQuint) X(InSine) X(OutSine) X(InOutSine)

class Easing {
 public:
#define FORGELINE_EASING_ENUM(name) name,
  enum class Type : int { FORGELINE_EASING_CURVES(FORGELINE_EASING_ENUM) };
#undef FORGELINE_EASING_ENUM
  static constexpr int kCurveCount = 31;

  // Stored in single precision: PI is the rounded decimal, slightly above pi.
  static constexpr float PI = 3.141593f;
  static constexpr float HALF_PI = 1.570796f;

  // Finishes after its duration whatever the distance; a duration of 0 or less is raised to the
  // float epsilon.
  class EasingDurationTween final : public ITween {
   public:
    EasingDurationTween(EasingFunction easing, float duration);
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    float _duration;
    EasingFunction _easing;
  };

  // Covers its distance at a velocity; a run over distance 0 is over at once (progress curve(1)).
  class EasingVelocityTween final : public ITween {
   public:
    EasingVelocityTween(EasingFunction easing, Velocity velocity);
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    float _velocity;
    EasingFunction _easing;
  };

#define FORGELINE_EASING_MEMBERS(name)         \
  static float name##Function(float value);    \
  static TweenPtr name(float duration);        \
  static TweenPtr name(Velocity velocity);
  FORGELINE_EASING_CURVES(FORGELINE_EASING_MEMBERS)
#undef FORGELINE_EASING_MEMBERS

  // Every value outside 0 to 30 gives the linear law.
  static TweenPtr Interpolate(Type type, float duration);
  static TweenPtr Interpolate(Type type, Velocity velocity);
  // The bare curve of a type (linear outside 0 to 30).
  static EasingFunction Function(Type type);
};

}  // namespace Forgeline::UniTween
