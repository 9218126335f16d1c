/*
 * Grows boxes by way of their corners and wraps angle differences to the shorter way round.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace engine {

void Bounds::encapsulate(Vec3 p) {
  Vec3 a = min(), b = max();
  a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
  b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
  *this = fromMinMax(a, b);
}

void Bounds::encapsulate(const Bounds& o) {
  encapsulate(o.min());
  encapsulate(o.max());
}

float deltaAngle(float current, float target) {
  // From 350 to 10 this gives -340, and adding 360 below makes it 20.
  float d = std::fmod(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

}  // namespace engine
