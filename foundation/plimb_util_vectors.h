#pragma once
// Plimb.Common.Util, vectors and matrices.
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace Plimb::Common::Util {

// The translation column.
engine::Vec3 Position(const engine::Matrix4x4& m);
// Lengths of columns 0 to 2, each taken with all four components.
engine::Vec3 Scale(const engine::Matrix4x4& m);
// Within the engine's vector tolerance (squared length below 1e-10) of zero.
bool IsZero(engine::Vec3 v);
engine::Vec3 Clamp(engine::Vec3 v, engine::Vec3 min, engine::Vec3 max);
engine::Vec2 Clamp(engine::Vec2 v, engine::Vec2 min, engine::Vec2 max);
engine::Vec3 Flat(engine::Vec3 v);
engine::Vec3 Multiply(engine::Vec3 v, float x, float y, float z);
engine::Vec3 Multiply(engine::Vec3 v, engine::Vec3 other);
engine::Vec2 Multiply(engine::Vec2 v, float x, float y);
engine::Vec2 Multiply(engine::Vec2 v, engine::Vec2 other);
// Each component times the reciprocal of the other's.
engine::Vec3 Divide(engine::Vec3 v, engine::Vec3 other);
engine::Vec2 Divide(engine::Vec2 v, engine::Vec2 other);
// Halves round to the even integer.
engine::Vec3Int Rounded(engine::Vec3 v);
engine::Vec2Int Rounded(engine::Vec2 v);
engine::Vec3Int Floored(engine::Vec3 v);
engine::Vec2Int Floored(engine::Vec2 v);
engine::Vec3Int Ceiled(engine::Vec3 v);
engine::Vec2Int Ceiled(engine::Vec2 v);
engine::Vec2 Change(engine::Vec2 vector, std::optional<float> x = {}, std::optional<float> y = {});
engine::Vec3 Change(engine::Vec3 vector, std::optional<float> x = {}, std::optional<float> y = {},
                    std::optional<float> z = {});
engine::Vec4 Change(engine::Vec4 vector, std::optional<float> x = {}, std::optional<float> y = {},
                    std::optional<float> z = {}, std::optional<float> w = {});
// Counter-clockwise.
engine::Vec2 RotateRad(engine::Vec2 v, float angleRad);
engine::Vec2 RotateDeg(engine::Vec2 v, float angleDeg);
engine::Vec2 CreateVector2AngleRad(float angleRad);
engine::Vec2 CreateVector2AngleDeg(float angleDeg);
float GetAngleRad(engine::Vec2 vector);
float GetAngleDeg(engine::Vec2 vector);

}  // namespace Plimb::Common::Util
