#pragma once
// Plimb.Common.Util, axis-aligned boxes and integer boxes.
#include <array>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace Plimb::Common::Util {

// Per axis lerp(min, max, fraction), fractions clamped to [0, 1].
engine::Vec3 InnerLerp(const engine::Bounds& r, float x, float y, float z);
// Per axis fraction of pos between min and max; clamped: within [0, 1] and 0 for a flat axis.
engine::Vec3 InnerInverseLerp(const engine::Bounds& r, engine::Vec3 pos, bool clamped);
// Draws x, y, z in that order from this thread's toolbox generator.
engine::Vec3 RandomPosition(const engine::Bounds& r);
// -x, -z, -y through the minimum corner, then +x, +z, +y through the maximum; all reversed when
// normalsInside.
std::array<engine::Plane, 6> GetPlanes(const engine::Bounds& b, bool normalsInside);
// From an origin inside b: true and the nearest positive distance to a face (0 when none is met).
bool IntersectRayFromInside(const engine::Bounds& b, const engine::Ray& ray, float& dist);
void Encapsulate(engine::BoundsInt& b, engine::Vec3Int v);
// Maximum raised by i on every axis, then minimum lowered by i.
void Expand(engine::BoundsInt& b, int i);
void Expand(engine::BoundsInt& b, engine::Vec3Int i);
// x min then max outermost, y in the middle, z innermost.
std::vector<engine::Vec3> GetCorners(const engine::Bounds& b);
std::vector<engine::Vec3Int> GetCorners(const engine::BoundsInt& b);
// b's point test accepts both corners of another.
bool Contains(const engine::Bounds& b, const engine::Bounds& another);

}  // namespace Plimb::Common::Util
