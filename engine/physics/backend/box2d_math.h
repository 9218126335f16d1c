#pragma once
// Conversions between engine values and Box2D's (backend only).
//
// Engine units times `k` are Box2D metres. Box2D's fixed tolerances (0.005 m of linear slop, the
// broad phase's 0.1 m margin, 2 m of travel a step at most) are made for bodies of 0.1 to 10 m;
// the game's liquid particles have a radius of 0.09. Time and masses stay as they are, so
// everything measured in lengths (points, offsets, sizes, velocities, accelerations, forces,
// impulses) scales by k, torques and inertia by k squared, densities by 1/k squared; angles,
// fractions, friction, bounciness and drag do not scale.
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::physics_backend {

struct Scale {
  float k = 1;

  // A finite engine value stays finite in metres: one near the float range's end would
  // otherwise overflow, and Box2D asserts on a body placed at infinity.
  static float bounded(float v) { return v > b2_maxFloat ? b2_maxFloat : (v < -b2_maxFloat ? -b2_maxFloat : v); }

  // Points and every other vector measured in lengths (velocities, gravity, forces, impulses).
  b2Vec2 toB2(Vec2 v) const { return {bounded(v.x * k), bounded(v.y * k)}; }
  Vec2 fromB2(b2Vec2 v) const { return {v.x / k, v.y / k}; }
  // Lengths (radii, distances) and linear speeds.
  float toB2(float length) const { return bounded(length * k); }
  float fromB2(float length) const { return length / k; }
  // Torques, angular impulses and inertia.
  float toB2Torque(float t) const { return bounded(t * k * k); }
  float fromB2Torque(float t) const { return t / (k * k); }
  // Mass per area: a shape k times as wide keeps its mass.
  float toB2Density(float density) const { return density / (k * k); }
  // A placement in engine units followed by the step into metres.
  Affine2 toB2(const Affine2& m) const {
    Affine2 s = m;
    s.a *= k;
    s.b *= k;
    s.c *= k;
    s.d *= k;
    s.tx = bounded(s.tx * k);
    s.ty = bounded(s.ty * k);
    return s;
  }
};

// Unit directions and normals: the same in both.
inline b2Vec2 toB2Direction(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2Direction(b2Vec2 v) { return {v.x, v.y}; }
inline float toRadians(float degrees) { return degrees * kDeg2Rad; }
inline float toDegrees(float radians) { return radians * kRad2Deg; }

}  // namespace engine::physics_backend
