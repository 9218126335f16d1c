#pragma once
// Physical motion laws: uniform velocity, constant acceleration, an animation curve over a
// duration or at a velocity, and a random jitter that comes back to its start.
#include "engine/core/animation_curve.h"
#include "tween/i_tween.h"

namespace Forgeline::UniTween {

class TweenMotion {
 public:
  // Accelerates from `velocityStart` until the distance is covered. An acceleration of 0 moves at
  // the start velocity; a braking law that stops short of the distance reports 1 at its stop.
  class AccelerationTween final : public ITween {
   public:
    AccelerationTween(float acceleration, float velocityStart)
        : _acceleration(acceleration), _velocityStart(velocityStart) {}
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    float _acceleration;
    float _velocityStart;
  };

  // The curve at elapsed time / duration, not clamped: past its keys the curve holds its end.
  class CurveTimeTween final : public ITween {
   public:
    CurveTimeTween(engine::AnimationCurve curve, float duration) : _curve(std::move(curve)), _duration(duration) {}
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    engine::AnimationCurve _curve;
    float _duration;
  };

  // Runs the curve's own time span at `velocity` curve-time units per second, whatever the
  // distance. An empty curve raises IndexOutOfRangeError.
  class CurveVelocityTween final : public ITween {
   public:
    CurveVelocityTween(engine::AnimationCurve curve, float velocity) : _curve(std::move(curve)), _velocity(velocity) {}
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    engine::AnimationCurve _curve;
    float _velocity;
  };

  // A fresh draw in [min, max) on every call until the finish, then 0.
  class RandomDurationTween final : public ITween {
   public:
    RandomDurationTween(float duration, float min, float max) : _duration(duration), _min(min), _max(max) {}
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    float _duration;
    float _min;
    float _max;
  };

  // Covers the distance at `velocity`; distance 0 is over at once.
  class UniformTween final : public ITween {
   public:
    explicit UniformTween(float velocity) : _velocity(velocity) {}
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

   private:
    float _velocity;
  };

  static TweenPtr Acceleration(float acceleration, float velocityStart);
  static TweenPtr Uniform(float velocity);
  static TweenPtr From(engine::AnimationCurve curve, float duration);
  static TweenPtr Random(float duration, float min, float max);
};

}  // namespace Forgeline::UniTween
