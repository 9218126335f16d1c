#pragma once
// The float helpers the laws share: clamping, the engine's float epsilon and its approximate
// comparison.
#include <algorithm>
#include <cmath>
#include <limits>

namespace Forgeline::UniTween {

// The smallest positive single-precision value (a denormal): the engine's float epsilon.
inline constexpr float kFloatEpsilon = std::numeric_limits<float>::denorm_min();

// NaN stays NaN; callers keep it out.
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Equal within a relative 1e-6, or within 8 epsilon near zero.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), kFloatEpsilon * 8.f);
}

}  // namespace Forgeline::UniTween
