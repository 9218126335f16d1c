#include "engine/tweening/ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tweening {
namespace {
// Robert Penner's back overshoot: about 10 % past the end value.
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

float evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
  }
  return t;
}

float punchShape(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  int n = std::max(vibrato, 1);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  // n full oscillations over the run: positive half-waves push out, negative ones swing back.
  float wave = std::sin(2 * kPi * n * t);
  if (wave < 0) wave *= elasticity;
  return wave * (1 - t);
}

}  // namespace engine::tweening
