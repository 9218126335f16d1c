#pragma once
// Plimb.Common.Util, rectangles (minimum corner at (x, y)).
#include <array>
#include <vector>

#include "engine/core/math.h"

namespace Plimb::Common::Util {

// (x min, y min), (x min, y max), (x max, y max), (x max, y min).
std::array<engine::Vec2, 4> GetCorners(const engine::Rect& r);
// The box's x-y extent; z is dropped.
engine::Rect AsRect(const engine::Bounds& bound);
// The point test takes minimum edges in and maximum edges out: a rectangle does not contain itself.
bool Contains(const engine::Rect& r, const engine::Rect& smaller);
engine::Vec2 Clamp(const engine::Rect& r, engine::Vec2 v);
// Fractions clamped to [0, 1].
engine::Vec2 InnerLerp(const engine::Rect& r, float x, float y);
engine::Rect InnerLerp(const engine::Rect& r, float xMin, float yMin, float xMax, float yMax);
// A uniform point; draws x first, from this thread's toolbox generator.
engine::Vec2 RandomPosition(const engine::Rect& r);
engine::Rect FromCenter(const engine::Rect& r, engine::Vec2 center, engine::Vec2 size);
engine::Rect Scale(const engine::Rect& r, float f);
engine::Rect Scale(const engine::Rect& r, float fx, float fy);
engine::Rect Normalized(const engine::Rect& r, float fx, float fy);
engine::Rect Grown(const engine::Rect& r, float f);
engine::Rect Grown(const engine::Rect& r, engine::Vec2 half);
// Grid cells, columns and rows below 1 counting as 1; row 0 along the minimum y. Split lists them
// row by row (cell (c, r) at r * columns + c); Split2D holds cell (c, r) at [c][r].
std::vector<engine::Rect> Split(const engine::Rect& rect, int cols, int rows);
std::vector<std::vector<engine::Rect>> Split2D(const engine::Rect& rect, int cols, int rows);

}  // namespace Plimb::Common::Util

namespace foundation {
// A value in [0, 1) from this thread's toolbox generator, standing in for a global random source.
float randomValue();
}  // namespace foundation
