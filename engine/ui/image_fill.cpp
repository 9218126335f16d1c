/*
 * Builds the visible part of a fill as polygons on the unit square. fillPolygons turns method and
 * origin into a box, or into a pivot and a start angle that radial cuts into chunks of at most 90
 * degrees. sector closes each chunk by sending rays from the pivot to the square's border and
 * adding the corners between them. Angles are in degrees, counter-clockwise from the positive x
 * axis.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where a ray from p (inside or on the unit square) at `degrees` leaves the square.
Vec2 exitPoint(Vec2 p, float degrees) {
  float r = degrees * kDeg2Rad;
  Vec2 d{std::cos(r), std::sin(r)};
  // A direction along an axis can leave a tiny nonzero component in the other. Dividing by it from
  // a pivot on the border could give t = 0 and collapse the ray onto its start, so such components
  // are skipped.
  constexpr float eps = 1e-6f;
  float t = 1e9f;
  if (d.x > eps) t = std::min(t, (1 - p.x) / d.x);
  if (d.x < -eps) t = std::min(t, -p.x / d.x);
  if (d.y > eps) t = std::min(t, (1 - p.y) / d.y);
  if (d.y < -eps) t = std::min(t, -p.y / d.y);
  Vec2 q = p + d * t;
  return {std::clamp(q.x, 0.f, 1.f), std::clamp(q.y, 0.f, 1.f)};
}

// The sector of the square seen from p between two angles (lo < hi, at most 90 degrees apart, so
// the result is convex).
std::vector<Vec2> sector(Vec2 p, float lo, float hi) {
  std::vector<Vec2> poly{p, exitPoint(p, lo)};
  struct At {
    float angle;
    Vec2 corner;
  };
  std::vector<At> between;
  for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    // A corner that is the pivot itself has no direction and is already the polygon's first point.
    if ((c - p).sqrLength() < 1e-10f) continue;
    float a = std::atan2(c.y - p.y, c.x - p.x) * kRad2Deg;
    while (a < lo) a += 360;
    while (a >= lo + 360) a -= 360;
    // Corners lying on either bounding ray are left out because exitPoint already yields them.
    // From the centre, -180 to -90 gives the points (0, 0.5), then corner (0, 0) at -135, then
    // (0.5, 0).
    if (a > lo + 1e-4f && a < hi - 1e-4f) between.push_back({a, c});
  }
  std::sort(between.begin(), between.end(), [](const At& x, const At& y) { return x.angle < y.angle; });
  for (auto& b : between) poly.push_back(b.corner);
  poly.push_back(exitPoint(p, hi));
  return poly;
}

std::vector<std::vector<Vec2>> radial(Vec2 pivot, float start, float span, float amount, bool clockwise) {
  float sweep = span * amount;
  float lo = clockwise ? start - sweep : start;
  float hi = clockwise ? start : start + sweep;
  std::vector<std::vector<Vec2>> out;
  // A 60 percent Radial360 fill sweeps 216 degrees and becomes chunks of 90, 90 and 36.
  for (float a = lo; a < hi - 1e-4f; a += 90) out.push_back(sector(pivot, a, std::min(a + 90, hi)));
  return out;
}

}  // namespace

std::vector<std::vector<Vec2>> fillPolygons(FillMethod method, int origin, float amount, bool clockwise) {
  amount = clamp01(amount);
  if (amount <= 0) return {};
  origin = ((origin % 4) + 4) % 4;
  auto box = [](float x0, float y0, float x1, float y1) {
    return std::vector<std::vector<Vec2>>{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
  };
  switch (method) {
    case FillMethod::Horizontal:
      // Only the parity of the origin counts here: an amount of 0.3 shows x from 0 to 0.3 for
      // origin 0 and from 0.7 to 1 for origin 1.
      return origin % 2 == 0 ? box(0, 0, amount, 1) : box(1 - amount, 0, 1, 1);
    case FillMethod::Vertical:
      return origin % 2 == 0 ? box(0, 0, 1, amount) : box(0, 1 - amount, 1, 1);
    case FillMethod::Radial90: {
      // Corner and the direction into the square from it.
      static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float inward[4] = {45, -45, 225, 135};
      float d = inward[origin];
      // The start is the border of the quarter from which the sweep runs inward. For corner 0
      // clockwise it is 45 + 45 = 90, so half an amount covers 45 to 90, the triangle above the
      // diagonal.
      return radial(corners[origin], clockwise ? d + 45 : d - 45, 90, amount, clockwise);
    }
    case FillMethod::Radial180: {
      static const Vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float inward[4] = {90, 0, 270, 180};
      float d = inward[origin];
      // Same scheme with half a turn: from the bottom middle a clockwise fill starts at 180,
      // toward the left, and sweeps over the top to 0.
      return radial(mids[origin], clockwise ? d + 90 : d - 90, 180, amount, clockwise);
    }
    case FillMethod::Radial360: {
      static const float toward[4] = {-90, 0, 90, 180};
      return radial({0.5f, 0.5f}, toward[origin], 360, amount, clockwise);
    }
  }
  return {};
}

}  // namespace engine
