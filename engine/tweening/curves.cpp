/*
 * Evaluates the easing curves, each a function of p alone with no state. Nothing here clamps p, so
 * callers keep it within 0..1. The piecewise InOut curves switch at p = 0.5 from a half-size In
 * curve to a half-size Out curve, and the two halves have to meet at 0.5.
 */
#include "engine/tweening/curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::curves {

namespace {
// 13·HALF_PI as stored.
constexpr float kElasticFrequency = 20.42035f;
// Where the first two arcs of OutBounce end; the third ends at 0.9.
constexpr float kBounce1 = 4.f / 11.f;
constexpr float kBounce2 = 8.f / 11.f;
// Robert Penner's back overshoot.
constexpr float kOvershoot = 1.70158f;

// Dips below zero on the way: at q = 0.5 it gives 0.125 - 0.5 = -0.375, so OutBack(0.5) is 1.375.
float backCurve(float q) { return q * q * q - q * std::sin(q * kPi); }

// The exponential curves take their ends as they are when p is within a relative 1e-6 of them
// (or 8 denormals of zero), the tween engine's approximate comparison.
bool near(float a, float b) {
  // Against zero the relative term is a millionth of the value itself and can never exceed it, so
  // only this floor lets a tiny p count as 0.
  constexpr float kTiny = std::numeric_limits<float>::denorm_min() * 8.f;
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), kTiny);
}
}  // namespace

float InBack(float p) { return backCurve(p); }
float OutBack(float p) { return 1.f - backCurve(1.f - p); }
float InOutBack(float p) {
  if (p < 0.5f) return 0.5f * backCurve(2.f * p);
  // 2p - 1 is the second half's own time. At p = 0.75 it is 0.5, giving 0.5 * 1.375 + 0.5 =
  // 1.1875.
  return 0.5f * (1.f - backCurve(1.f - (2.f * p - 1.f))) + 0.5f;
}

float InBounce(float p) { return 1.f - OutBounce(1.f - p); }
float OutBounce(float p) {
  // This arc climbs from 0 to 1 at p = 4/11. Each later one starts and ends at about 1, dipping to
  // 0.7, 0.91 and 0.973, so changing one coefficient alone makes a jump at a boundary.
  if (p < kBounce1) return p * 121.f * p * 0.0625f;
  if (p < kBounce2) return 9.075f * p * p - 9.9f * p + 3.4f;
  if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
  return 10.8f * p * p - 20.52f * p + 10.72f;
}
float InOutBounce(float p) {
  if (p < 0.5f) return 0.5f * InBounce(p * 2.f);
  return 0.5f * OutBounce(p * 2.f - 1.f) + 0.5f;
}

// p above 1 makes the root's argument negative and the result NaN.
float InCirc(float p) { return 1.f - std::sqrt(1.f - p * p); }
float OutCirc(float p) { return std::sqrt((2.f - p) * p); }
float InOutCirc(float p) {
  if (p < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * (p * p)));
  return 0.5f * (std::sqrt(-(2.f * p - 3.f) * (2.f * p - 1.f)) + 1.f);
}

float InCubic(float p) { return p * p * p; }
float OutCubic(float p) {
  const float f = p - 1.f;
  return f * f * f + 1.f;
}
float InOutCubic(float p) {
  if (p < 0.5f) return 4.f * p * p * p;
  const float f = 2.f * p - 2.f;
  return 0.5f * f * f * f + 1.f;
}

// The frequency puts the sine at about 1 when p = 1, while the power grows the swing from about
// 0.001 to full size.
float InElastic(float p) { return std::sin(kElasticFrequency * p) * std::exp2(10.f * (p - 1.f)); }
float OutElastic(float p) { return std::sin(-kElasticFrequency * (p + 1.f)) * std::exp2(-10.f * p) + 1.f; }
float InOutElastic(float p) {
  if (p < 0.5f) return 0.5f * std::sin(kElasticFrequency * (2.f * p)) * std::exp2(10.f * (2.f * p - 1.f));
  return 0.5f * (std::sin(-kElasticFrequency * (2.f * p - 1.f + 1.f)) * std::exp2(-10.f * (2.f * p - 1.f)) + 2.f);
}

// The exponential never reaches 0 or 1 exactly: the ends are taken as they are.
float InExpo(float p) { return near(p, 0.f) ? p : std::exp2(10.f * (p - 1.f)); }
// Without the check, p = 1 would give 1 - 2^-10, about 0.999.
float OutExpo(float p) { return near(p, 1.f) ? p : 1.f - std::exp2(-10.f * p); }
float InOutExpo(float p) {
  if (near(p, 0.f) || near(p, 1.f)) return p;
  if (p < 0.5f) return 0.5f * std::exp2(20.f * p - 10.f);
  return -0.5f * std::exp2(-20.f * p + 10.f) + 1.f;
}

float Linear(float p) { return p; }

float InQuad(float p) { return p * p; }
float OutQuad(float p) { return -(p * (p - 2.f)); }
float InOutQuad(float p) {
  if (p < 0.5f) return 2.f * p * p;
  return -2.f * p * p + 4.f * p - 1.f;
}

float InQuart(float p) { return p * p * p * p; }
float OutQuart(float p) {
  const float f = p - 1.f;
  // The factor (1 - p) is -f and supplies the minus sign an even power needs: p = 0.5 gives 1 -
  // 0.0625 = 0.9375.
  return f * f * f * (1.f - p) + 1.f;
}
float InOutQuart(float p) {
  if (p < 0.5f) return 8.f * p * p * p * p;
  const float f = p - 1.f;
  return -8.f * f * f * f * f + 1.f;
}

float InQuint(float p) { return p * p * p * p * p; }
float OutQuint(float p) {
  const float f = p - 1.f;
  return f * f * f * f * f + 1.f;
}
float InOutQuint(float p) {
  if (p < 0.5f) return 16.f * p * p * p * p * p;
  const float f = 2.f * p - 2.f;
  return 0.5f * f * f * f * f * f + 1.f;
}

float InSine(float p) { return std::sin((p - 1.f) * kHalfPi) + 1.f; }
float OutSine(float p) { return std::sin(p * kHalfPi); }
float InOutSine(float p) { return 0.5f * (1.f - std::cos(p * kPi)); }

float InBackOvershoot(float p) { return p * p * ((kOvershoot + 1) * p - kOvershoot); }
float OutBackOvershoot(float p) {
  // u runs from -1 to 0, mirroring InBackOvershoot: p = 0.5 gives 1.0876975.
  const float u = p - 1;
  return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
}

}  // namespace engine::curves
