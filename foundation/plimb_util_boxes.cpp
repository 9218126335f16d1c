/*
 * Works on axis-aligned boxes through their minimum and maximum corners: maps between positions
 * and per-axis fractions, finds where a ray leaves, grows integer boxes and lists corners.
 * RandomPosition feeds random fractions to InnerLerp, and IntersectRayFromInside tests the inward
 * planes from GetPlanes. Only Encapsulate and Expand change the box they are given.
 */
#include "foundation/plimb_util_boxes.h"

#include <algorithm>

#include "foundation/plimb_util_numbers.h"
#include "foundation/plimb_util_rects.h"

namespace Plimb::Common::Util {

using engine::Bounds;
using engine::BoundsInt;
using engine::Vec3;
using engine::Vec3Int;

Vec3 InnerLerp(const Bounds& r, float x, float y, float z) {
  Vec3 a = r.min(), b = r.max();
  return {engine::lerp(a.x, b.x, x), engine::lerp(a.y, b.y, y), engine::lerp(a.z, b.z, z)};
}

Vec3 InnerInverseLerp(const Bounds& r, Vec3 pos, bool clamped) {
  Vec3 a = r.min(), b = r.max();
  auto f = [clamped](float lo, float hi, float v) {
    if (!clamped) return InverseLerpUnclamped(lo, hi, v);
    // A flat axis gives 0, which avoids dividing by zero.
    return lo == hi ? 0.f : engine::clamp01((v - lo) / (hi - lo));
  };
  return {f(a.x, b.x, pos.x), f(a.y, b.y, pos.y), f(a.z, b.z, pos.z)};
}

Vec3 RandomPosition(const Bounds& r) {
  // Separate statements fix the draw order as x, y, z; function arguments would have no set order.
  float x = foundation::randomValue();
  float y = foundation::randomValue();
  float z = foundation::randomValue();
  return InnerLerp(r, x, y, z);
}

std::array<engine::Plane, 6> GetPlanes(const Bounds& b, bool normalsInside) {
  Vec3 mn = b.min(), mx = b.max();
  // Built facing outwards, minimum faces first, each half in the order x, z, y; flipping keeps
  // that order.
  std::array<engine::Plane, 6> p = {
      engine::Plane({-1, 0, 0}, mn), engine::Plane({0, 0, -1}, mn), engine::Plane({0, -1, 0}, mn),
      engine::Plane({1, 0, 0}, mx),  engine::Plane({0, 0, 1}, mx),  engine::Plane({0, 1, 0}, mx),
  };
  if (normalsInside)
    for (auto& plane : p) plane = plane.flipped();
  return p;
}

bool IntersectRayFromInside(const Bounds& b, const engine::Ray& ray, float& dist) {
  dist = 0;
  if (!b.contains(ray.origin)) return false;
  // A dist of 0 means no hit yet; after that the nearest wins. In a box from 0 to 4 on each axis,
  // a ray from (1, 1, 1) along +x gets 3.
  for (const auto& plane : GetPlanes(b, true)) {
    float enter = 0;
    if (plane.raycast(ray, enter) && enter > 0 && (dist == 0 || enter < dist)) dist = enter;
  }
  return true;
}

void Encapsulate(BoundsInt& b, Vec3Int v) {
  // Both corners are read first, so setMin cannot affect the maximum used after it.
  Vec3Int mn = b.min(), mx = b.max();
  b.setMin({std::min(v.x, mn.x), std::min(v.y, mn.y), std::min(v.z, mn.z)});
  b.setMax({std::max(v.x, mx.x), std::max(v.y, mx.y), std::max(v.z, mx.z)});
}

void Expand(BoundsInt& b, int i) { Expand(b, Vec3Int{i, i, i}); }
void Expand(BoundsInt& b, Vec3Int i) {
  // Both ends move, so an i of 1 turns 0 to 4 into -1 to 5.
  b.setMax(b.max() + i);
  b.setMin(b.min() - i);
}

namespace {
template <class V, class B>
std::vector<V> corners(const B& b) {
  V mn = b.min(), mx = b.max();
  std::vector<V> out;
  out.reserve(8);
  // z changes fastest: the index is 4*xi + 2*yi + zi, so 0 is the minimum corner and 7 the
  // maximum.
  for (int xi = 0; xi < 2; ++xi)
    for (int yi = 0; yi < 2; ++yi)
      for (int zi = 0; zi < 2; ++zi) out.push_back({xi ? mx.x : mn.x, yi ? mx.y : mn.y, zi ? mx.z : mn.z});
  return out;
}
}  // namespace

std::vector<Vec3> GetCorners(const Bounds& b) { return corners<Vec3>(b); }
std::vector<Vec3Int> GetCorners(const BoundsInt& b) { return corners<Vec3Int>(b); }

// Two opposite corners suffice because both boxes are axis-aligned.
bool Contains(const Bounds& b, const Bounds& another) { return b.contains(another.min()) && b.contains(another.max()); }

}  // namespace Plimb::Common::Util
