#pragma once
// The visible part of a filled image, in unit coordinates of its rectangle ((0, 0) bottom-left,
// (1, 1) top-right), as convex polygons with counter-clockwise corners.
//   Horizontal: origin 0 left, 1 right.      Vertical: origin 0 bottom, 1 top.
//   Radial90:   around corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180:  around the middle of edge 0 bottom, 1 left, 2 top, 3 right.
//   Radial360:  around the centre, starting toward edge 0 bottom, 1 right, 2 top, 3 left.
// Radial fills sweep clockwise or counter-clockwise from the start; the amount is clamped to 0..1.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

std::vector<std::vector<Vec2>> fillPolygons(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine

VG_ENUM_NAMES(engine::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
              {"Radial360", 4});
