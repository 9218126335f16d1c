/*
 * Checks the polygons that fillPolygons cuts from the unit square for a partly filled image. Three
 * small geometry helpers measure the result, so the table can state an area and two sample points
 * instead of exact vertices, and the way a shape is split into polygons stays free. The helpers
 * rely on counter-clockwise winding, which the signed area also verifies.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/image_fill.h"

using namespace engine;

namespace {

// Shoelace formula: sums the cross products of neighbouring corners, with the modulo closing the
// outline from the last corner to the first. A clockwise polygon counts as negative and would pull
// the total in the test down.
float area(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;  // positive: counter-clockwise
}

bool convex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // The cross product of two successive edges is negative on a right turn, which a convex
    // counter-clockwise outline cannot have. The small tolerance lets collinear corners pass
    // despite rounding.
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
  }
  return true;
}

// A point is inside a polygon when it lies to the left of every edge or on it, and one matching
// polygon is enough. This holds for convex, counter-clockwise polygons.
bool inside(const std::vector<std::vector<Vec2>>& polys, Vec2 q) {
  for (const auto& p : polys) {
    bool in = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[i], b = p[(i + 1) % p.size()];
      if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < 0) in = false;
    }
    if (in) return true;
  }
  return false;
}

TEST(ImageFill, VisibleAreaAndSideByMethodOriginAndAmount) {
  // The radial amounts are chosen so that the sweep ends at a corner or the middle of a side,
  // where area and amount agree. For example, an eighth of Radial360 is the triangle (0.5, 0), (0,
  // 0), (0.5, 0.5) with area 0.125.
  struct Row {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    Vec2 shown, hidden;  // a point that must be inside the fill, one that must not
  };
  std::vector<Row> rows = {
      {FillMethod::Horizontal, 0, 0.3f, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Horizontal, 1, 0.3f, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Vertical, 0, 0.6f, true, 0.6f, {0.5f, 0.1f}, {0.5f, 0.9f}},
      {FillMethod::Vertical, 1, 0.6f, true, 0.6f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      // Radial 90 around the bottom-left corner: clockwise starts from the left edge (up).
      {FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
      {FillMethod::Radial90, 0, 0.5f, false, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
      {FillMethod::Radial90, 2, 0.5f, true, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
      // Radial 180 around the bottom middle: clockwise sweeps from the left.
      {FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
      {FillMethod::Radial180, 1, 0.5f, true, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      // Radial 360 from the bottom: an eighth reaches the bottom-left corner, a quarter the left.
      {FillMethod::Radial360, 0, 0.125f, true, 0.125f, {0.3f, 0.05f}, {0.05f, 0.3f}},
      {FillMethod::Radial360, 0, 0.25f, true, 0.25f, {0.1f, 0.3f}, {0.9f, 0.3f}},
      {FillMethod::Radial360, 0, 0.25f, false, 0.25f, {0.9f, 0.3f}, {0.1f, 0.3f}},
      {FillMethod::Radial360, 2, 0.75f, true, 0.75f, {0.6f, 0.95f}, {0.3f, 0.9f}},
      {FillMethod::Radial360, 0, 1, true, 1, {0.95f, 0.05f}, {2, 2}},
      {FillMethod::Radial360, 0, 1.4f, true, 1, {0.5f, 0.9f}, {2, 2}},  // clamped
  };
  for (const auto& r : rows) {
    auto polys = fillPolygons(r.method, r.origin, r.amount, r.clockwise);
    float total = 0;
    for (const auto& p : polys) {
      total += area(p);
      EXPECT_TRUE(convex(p)) << enumName(r.method) << " " << r.origin << " " << r.amount;
    }
    std::string what = std::string(enumName(r.method)) + " origin " + std::to_string(r.origin) + " amount " +
                       std::to_string(r.amount) + (r.clockwise ? " cw" : " ccw");
    // Polygons that overlap would push the sum above the expected area, and gaps would leave it
    // below.
    EXPECT_NEAR(total, r.area, 1e-4f) << what;
    EXPECT_TRUE(inside(polys, r.shown)) << what;
    EXPECT_FALSE(inside(polys, r.hidden)) << what;
  }
}

TEST(ImageFill, NothingShowsAtOrBelowZero) {
  // The result must hold no polygons at all, not polygons of zero area; a negative amount is
  // treated like zero.
  EXPECT_TRUE(fillPolygons(FillMethod::Radial360, 0, 0, true).empty());
  EXPECT_TRUE(fillPolygons(FillMethod::Horizontal, 0, -0.2f, true).empty());
}

}  // namespace
