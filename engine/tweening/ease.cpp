/*
 * Maps an Ease to its curve in curves.h after clamping the time, and shapes punches as a sine that
 * fades out linearly.
 */
#include "engine/tweening/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/tweening/curves.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

float evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return curves::Linear(t);
    case Ease::InQuad:
      return curves::InQuad(t);
    case Ease::Default:
    case Ease::OutQuad:
      return curves::OutQuad(t);
    case Ease::InOutQuad:
      return curves::InOutQuad(t);
    case Ease::InBack:
      return curves::InBackOvershoot(t);
    case Ease::OutBack:
      return curves::OutBackOvershoot(t);
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

float punchShape(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  int n = std::max(vibrato, 1);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  // n full oscillations over the run: positive half-waves push out, negative ones swing back.
  float wave = std::sin(2 * kPi * n * t);
  // With vibrato 1 and elasticity 0.5, t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
  if (wave < 0) wave *= elasticity;
  return wave * (1 - t);
}

}  // namespace engine
