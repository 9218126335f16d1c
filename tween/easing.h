#pragma once
// The 31 easing curves of the AHEasing set on normalised time, in single precision, each with a
// duration law and a velocity law, and the selector by `Easing::Type`. The curves are the engine's
// (engine/tweening/curves.h), shared with its general tweens.
//
//   auto law = Easing::Interpolate(Easing::Type::OutQuad, 0.2f);   // 0.2 s
//   float p = law->CalculatePosition(0.1f, 1);                      // 0.75
#include "engine/tweening/curves.h"
#include "tween/i_tween.h"
#include "tween/velocity.h"

namespace Forgeline::UniTween {

using EasingFunction = float (*)(float);

// In `Easing::Type` order: the engine's one table of curves.
#define FORGELINE_EASING_CURVES(X) VG_EASE_CURVES(X)

class Easing {
 public:
#define FORGELINE_EASING_ENUM(name) name,
  enum class Type : int { FORGELINE_EASING_CURVES(FORGELINE_EASING_ENUM) };
#undef FORGELINE_EASING_ENUM
  static constexpr int kCurveCount = engine::curves::kCount;

  // Stored in single precision: PI is the rounded decimal, slightly above pi.
  static constexpr float PI = engine::curves::kPi;
  static constexpr float HALF_PI = engine::curves::kHalfPi;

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
