/*
 * Component-wise vector arithmetic, matrix read-outs and plane angles, all on values and without
 * state. Conversions to integer vectors use the saturating foundation functions, so an
 * out-of-range component ends at an int limit and NaN becomes 0. Division goes through Multiply,
 * and the degree functions convert and call their radian counterparts, which keeps each formula in
 * one place.
 */
#include "foundation/plimb_util_vectors.h"

#include <cmath>

#include "foundation/plimb_util_numbers.h"
#include "foundation/util.h"

namespace Plimb::Common::Util {

using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;
using engine::Vec3Int;

namespace {
// The lower bound is tested first and wins when the bounds cross: 5 with bounds 8 and 2 gives 8.
// NaN passes through.
float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float length4(engine::Vec4 c) { return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w); }
}  // namespace

// The first index of m.m is the column, so this reads the top three entries of column 3.
Vec3 Position(const engine::Matrix4x4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
// Lengths are never negative, so a mirrored axis loses its sign: a scale of -2 reads as 2.
Vec3 Scale(const engine::Matrix4x4& m) { return {length4(m.column(0)), length4(m.column(1)), length4(m.column(2))}; }
// Compares squared lengths, which avoids a square root; the limit amounts to a length of about
// 1e-5.
bool IsZero(Vec3 v) { return v.sqrLength() < 9.99999944e-11f; }
Vec3 Clamp(Vec3 v, Vec3 min, Vec3 max) {
  return {clampf(v.x, min.x, max.x), clampf(v.y, min.y, max.y), clampf(v.z, min.z, max.z)};
}
Vec2 Clamp(Vec2 v, Vec2 min, Vec2 max) { return {clampf(v.x, min.x, max.x), clampf(v.y, min.y, max.y)}; }
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 Multiply(Vec3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
Vec3 Multiply(Vec3 v, Vec3 other) { return Multiply(v, other.x, other.y, other.z); }
Vec2 Multiply(Vec2 v, float x, float y) { return {v.x * x, v.y * y}; }
Vec2 Multiply(Vec2 v, Vec2 other) { return Multiply(v, other.x, other.y); }
// A zero divisor gives infinity, or NaN where v is zero too. Going through the reciprocal can
// differ from direct division in the last bit.
Vec3 Divide(Vec3 v, Vec3 other) { return Multiply(v, 1 / other.x, 1 / other.y, 1 / other.z); }
Vec2 Divide(Vec2 v, Vec2 other) { return Multiply(v, 1 / other.x, 1 / other.y); }

using foundation::ceilToInt;
using foundation::floorToInt;
using foundation::roundToInt;
// 2.5 becomes 2 and 3.5 becomes 4.
Vec3Int Rounded(Vec3 v) { return {roundToInt(v.x), roundToInt(v.y), roundToInt(v.z)}; }
Vec2Int Rounded(Vec2 v) { return {roundToInt(v.x), roundToInt(v.y)}; }
// Goes down, not towards zero: -0.5 becomes -1.
Vec3Int Floored(Vec3 v) { return {floorToInt(v.x), floorToInt(v.y), floorToInt(v.z)}; }
Vec2Int Floored(Vec2 v) { return {floorToInt(v.x), floorToInt(v.y)}; }
Vec3Int Ceiled(Vec3 v) { return {ceilToInt(v.x), ceilToInt(v.y), ceilToInt(v.z)}; }
Vec2Int Ceiled(Vec2 v) { return {ceilToInt(v.x), ceilToInt(v.y)}; }

// Only an empty optional keeps the old component; an explicit 0 replaces it.
Vec2 Change(Vec2 vector, std::optional<float> x, std::optional<float> y) {
  return {x.value_or(vector.x), y.value_or(vector.y)};
}
Vec3 Change(Vec3 vector, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  return Forgeline::Utility::Util::Change(vector, x, y, z);
}
engine::Vec4 Change(engine::Vec4 vector, std::optional<float> x, std::optional<float> y, std::optional<float> z,
                    std::optional<float> w) {
  return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z), w.value_or(vector.w)};
}

Vec2 RotateRad(Vec2 v, float angleRad) {
  float c = std::cos(angleRad), s = std::sin(angleRad);
  // Both components are computed from the unrotated v. (1, 0) turned by a quarter circle gives
  // about (0, 1).
  return {c * v.x - s * v.y, c * v.y + s * v.x};
}
Vec2 RotateDeg(Vec2 v, float angleDeg) { return RotateRad(v, angleDeg * engine::kDeg2Rad); }
// The result has length 1, and GetAngleRad recovers the angle up to whole turns.
Vec2 CreateVector2AngleRad(float angleRad) { return {std::cos(angleRad), std::sin(angleRad)}; }
Vec2 CreateVector2AngleDeg(float angleDeg) { return CreateVector2AngleRad(angleDeg * engine::kDeg2Rad); }
// atan2 uses both signs to find the quadrant, so the result runs from -pi to pi: (0, -1) gives -pi
// / 2, where a plain y / x would divide by zero. A zero vector gives 0 instead of failing.
float GetAngleRad(Vec2 vector) { return std::atan2(vector.y, vector.x); }
float GetAngleDeg(Vec2 vector) { return GetAngleRad(vector) * engine::kRad2Deg; }

}  // namespace Plimb::Common::Util
