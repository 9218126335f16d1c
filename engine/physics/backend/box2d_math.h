#pragma once
// Conversions between engine values and Box2D's (backend only).
#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine::physics_backend {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline float toRadians(float degrees) { return degrees * kDeg2Rad; }
inline float toDegrees(float radians) { return radians * kRad2Deg; }

}  // namespace engine::physics_backend
