#include "tween/easing.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "tween/tween_math.h"

namespace Forgeline::UniTween {

namespace {
// 13·HALF_PI as stored.
constexpr float kElasticFrequency = 20.42035f;
constexpr float kBounce1 = 4.f / 11.f;
constexpr float kBounce2 = 8.f / 11.f;

float backCurve(float q) { return q * q * q - q * std::sin(q * Easing::PI); }
}  // namespace

// AHEasing (Warren Moore), "easing.c": the equations of Robert Penner's easing functions, expanded
// to polynomials of p.
float Easing::InBackFunction(float p) { return backCurve(p); }
float Easing::OutBackFunction(float p) { return 1.f - backCurve(1.f - p); }
float Easing::InOutBackFunction(float p) {
  if (p < 0.5f) return 0.5f * backCurve(2.f * p);
  return 0.5f * (1.f - backCurve(1.f - (2.f * p - 1.f))) + 0.5f;
}

float Easing::InBounceFunction(float p) { return 1.f - OutBounceFunction(1.f - p); }
float Easing::OutBounceFunction(float p) {
  if (p < kBounce1) return p * 121.f * p * 0.0625f;
  if (p < kBounce2) return 9.075f * p * p - 9.9f * p + 3.4f;
  if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
  return 10.8f * p * p - 20.52f * p + 10.72f;
}
float Easing::InOutBounceFunction(float p) {
  if (p < 0.5f) return 0.5f * InBounceFunction(p * 2.f);
  return 0.5f * OutBounceFunction(p * 2.f - 1.f) + 0.5f;
}

float Easing::InCircFunction(float p) { return 1.f - std::sqrt(1.f - p * p); }
float Easing::OutCircFunction(float p) { return std::sqrt((2.f - p) * p); }
float Easing::InOutCircFunction(float p) {
  if (p < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * (p * p)));
  return 0.5f * (std::sqrt(-(2.f * p - 3.f) * (2.f * p - 1.f)) + 1.f);
}

float Easing::InCubicFunction(float p) { return p * p * p; }
float Easing::OutCubicFunction(float p) {
  const float f = p - 1.f;
  return f * f * f + 1.f;
}
float Easing::InOutCubicFunction(float p) {
  if (p < 0.5f) return 4.f * p * p * p;
  const float f = 2.f * p - 2.f;
  return 0.5f * f * f * f + 1.f;
}

float Easing::InElasticFunction(float p) {
  return std::sin(kElasticFrequency * p) * std::exp2(10.f * (p - 1.f));
}
float Easing::OutElasticFunction(float p) {
  return std::sin(-kElasticFrequency * (p + 1.f)) * std::exp2(-10.f * p) + 1.f;
}
float Easing::InOutElasticFunction(float p) {
  if (p < 0.5f) return 0.5f * std::sin(kElasticFrequency * (2.f * p)) * std::exp2(10.f * (2.f * p - 1.f));
  return 0.5f * (std::sin(-kElasticFrequency * (2.f * p - 1.f + 1.f)) * std::exp2(-10.f * (2.f * p - 1.f)) + 2.f);
}

// The exponential never reaches 0 or 1 exactly: the ends are taken as they are.
float Easing::InExpoFunction(float p) { return Approximately(p, 0.f) ? p : std::exp2(10.f * (p - 1.f)); }
float Easing::OutExpoFunction(float p) { return Approximately(p, 1.f) ? p : 1.f - std::exp2(-10.f * p); }
float Easing::InOutExpoFunction(float p) {
  if (Approximately(p, 0.f) || Approximately(p, 1.f)) return p;
  if (p < 0.5f) return 0.5f * std::exp2(20.f * p - 10.f);
  return -0.5f * std::exp2(-20.f * p + 10.f) + 1.f;
}

float Easing::LinearFunction(float p) { return p; }

float Easing::InQuadFunction(float p) { return p * p; }
float Easing::OutQuadFunction(float p) { return -(p * (p - 2.f)); }
float Easing::InOutQuadFunction(float p) {
  if (p < 0.5f) return 2.f * p * p;
  return -2.f * p * p + 4.f * p - 1.f;
}

float Easing::InQuartFunction(float p) { return p * p * p * p; }
float Easing::OutQuartFunction(float p) {
  const float f = p - 1.f;
  return f * f * f * (1.f - p) + 1.f;
}
float Easing::InOutQuartFunction(float p) {
  if (p < 0.5f) return 8.f * p * p * p * p;
  const float f = p - 1.f;
  return -8.f * f * f * f * f + 1.f;
}

float Easing::InQuintFunction(float p) { return p * p * p * p * p; }
float Easing::OutQuintFunction(float p) {
  const float f = p - 1.f;
  return f * f * f * f * f + 1.f;
}
float Easing::InOutQuintFunction(float p) {
  if (p < 0.5f) return 16.f * p * p * p * p * p;
  const float f = 2.f * p - 2.f;
  return 0.5f * f * f * f * f * f + 1.f;
}

float Easing::InSineFunction(float p) { return std::sin((p - 1.f) * HALF_PI) + 1.f; }
float Easing::OutSineFunction(float p) { return std::sin(p * HALF_PI); }
float Easing::InOutSineFunction(float p) { return 0.5f * (1.f - std::cos(p * PI)); }

Easing::EasingDurationTween::EasingDurationTween(EasingFunction easing, float duration)
    : _duration(std::max(duration, kFloatEpsilon)), _easing(easing) {}

float Easing::EasingDurationTween::CalculateFinishTime(float) const { return _duration; }

float Easing::EasingDurationTween::CalculatePosition(float time, float) const {
  return _easing(Clamp01(time / _duration));
}

Easing::EasingVelocityTween::EasingVelocityTween(EasingFunction easing, Velocity velocity)
    : _velocity(static_cast<float>(velocity.PerSecond())), _easing(easing) {}

float Easing::EasingVelocityTween::CalculateFinishTime(float distance) const { return distance / _velocity; }

float Easing::EasingVelocityTween::CalculatePosition(float time, float distance) const {
  const float finish = distance / _velocity;
  // Nothing to cover (or no usable ratio): the run is over.
  if (!(finish > 0.f)) return _easing(1.f);
  return _easing(Clamp01(time / finish));
}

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
  static constexpr EasingFunction kFunctions[] = {
#define FORGELINE_EASING_POINTER(name) &Easing::name##Function,
      FORGELINE_EASING_CURVES(FORGELINE_EASING_POINTER)
#undef FORGELINE_EASING_POINTER
  };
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
