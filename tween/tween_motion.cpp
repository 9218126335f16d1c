/*
 * Implements the motion laws as pairs of finish time and position, where position is normally a
 * fraction of the distance. A player asks for the finish time, evaluates positions up to it and
 * ends on the position at exactly that time.
 */
#include "tween/tween_motion.h"

#include <cmath>
#include <memory>

#include "foundation/random_faster.h"
#include "tween/tween_math.h"

namespace Forgeline::UniTween {

float TweenMotion::AccelerationTween::CalculateFinishTime(float distance) const {
  const float a = _acceleration, u = _velocityStart;
  if (!(distance > 0.f)) return 0.f;
  // Avoids dividing by a zero acceleration below.
  if (a == 0.f) return distance / u;
  // The time at which a·t²/2 + u·t reaches the distance; a braking law that never gets there stops
  // where its velocity reaches 0.
  const float discriminant = 2.f * a * distance + u * u;
  // With a = 2, u = 0 and distance 1 this gives sqrt(4) / 2 = 1 second. With a = -2, u = 2 and
  // distance 4 the discriminant is -12, taken as 0, so the result is the stopping time, 1 second.
  return (std::sqrt(std::max(discriminant, 0.f)) - u) / a;
}

float TweenMotion::AccelerationTween::CalculatePosition(float time, float distance) const {
  if (!(distance > 0.f)) return 1.f;
  const float a = _acceleration, u = _velocityStart;
  // In that braking case only a quarter of the distance is covered at the stop, so the end value
  // has to be forced to 1.
  if (2.f * a * distance + u * u < 0.f && time >= CalculateFinishTime(distance)) return 1.f;
  return Clamp01((a * time * time / 2.f + u * time) / distance);
}

float TweenMotion::CurveTimeTween::CalculateFinishTime(float) const { return _duration; }

float TweenMotion::CurveTimeTween::CalculatePosition(float time, float) const {
  return _curve.evaluate(time / _duration);
}

float TweenMotion::CurveVelocityTween::CalculateFinishTime(float) const {
  // A last key at 2 with velocity 4 finishes after 0.5 seconds.
  return _curve.key(_curve.length() - 1).time / _velocity;
}

float TweenMotion::CurveVelocityTween::CalculatePosition(float time, float distance) const {
  return _curve.evaluate(time / CalculateFinishTime(distance));
}

float TweenMotion::RandomDurationTween::CalculateFinishTime(float) const { return _duration; }

float TweenMotion::RandomDurationTween::CalculatePosition(float time, float) const {
  // The player's last evaluation uses the duration itself, so it lands here and the jitter ends at
  // 0.
  if (Approximately(time, _duration)) return 0.f;
  const auto r = static_cast<float>(Forgeline::Utility::RandomInstance::This().NextDouble());
  return _min + (_max - _min) * r;
}

float TweenMotion::UniformTween::CalculateFinishTime(float distance) const { return distance / _velocity; }

float TweenMotion::UniformTween::CalculatePosition(float time, float distance) const {
  const float finish = distance / _velocity;
  // Also catches 0 / 0, which is not a number and fails the comparison.
  if (!(finish > 0.f)) return 1.f;
  return Clamp01(time / finish);
}

TweenPtr TweenMotion::Acceleration(float acceleration, float velocityStart) {
  return std::make_shared<AccelerationTween>(acceleration, velocityStart);
}
TweenPtr TweenMotion::Uniform(float velocity) { return std::make_shared<UniformTween>(velocity); }
TweenPtr TweenMotion::From(engine::AnimationCurve curve, float duration) {
  return std::make_shared<CurveTimeTween>(std::move(curve), duration);
}
TweenPtr TweenMotion::Random(float duration, float min, float max) {
  return std::make_shared<RandomDurationTween>(duration, min, max);
}

}  // namespace Forgeline::UniTween
