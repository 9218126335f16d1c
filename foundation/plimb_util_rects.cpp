/*
 * Geometry on rectangles held as a minimum corner plus width and height; inputs are left unchanged
 * and results are new values. Scale and the grid cells are built around a centre through
 * FromCenter, while random points and inner rectangles go through the point form of InnerLerp.
 * Split and Split2D share one cell calculation, so they differ only in how the cells are stored.
 */
#include "foundation/plimb_util_rects.h"

#include <algorithm>

#include "foundation/random.h"

namespace foundation {
float randomValue() { return static_cast<float>(Plimb::Common::Rand::ThreadSafe().NextDouble()); }
}  // namespace foundation

namespace Plimb::Common::Util {

using engine::Rect;
using engine::Vec2;

std::array<Vec2, 4> GetCorners(const Rect& r) {
  return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
}

Rect AsRect(const engine::Bounds& bound) {
  engine::Vec3 mn = bound.min(), sz = bound.size();
  return {mn.x, mn.y, sz.x, sz.y};
}

// Two opposite corners are enough because both rectangles are axis-aligned.
bool Contains(const Rect& r, const Rect& smaller) {
  return r.contains({smaller.xMin(), smaller.yMin()}) && r.contains({smaller.xMax(), smaller.yMax()});
}

Vec2 Clamp(const Rect& r, Vec2 v) {
  auto clampf = [](float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); };
  return {clampf(v.x, r.xMin(), r.xMax()), clampf(v.y, r.yMin(), r.yMax())};
}

Vec2 InnerLerp(const Rect& r, float x, float y) {
  return {engine::lerp(r.xMin(), r.xMax(), x), engine::lerp(r.yMin(), r.yMax(), y)};
}

// Interpolates both corners, then turns the second into an extent. Over x from 0 to 10, fractions
// 0.25 and 0.75 give x = 2.5 and width 5; swapped fractions give a negative width.
Rect InnerLerp(const Rect& r, float xMin, float yMin, float xMax, float yMax) {
  Vec2 a = InnerLerp(r, xMin, yMin), b = InnerLerp(r, xMax, yMax);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Vec2 RandomPosition(const Rect& r) {
  // Separate statements fix the draw order; as two arguments of one call their order would be
  // unspecified, and a seeded sequence could give other points.
  float x = foundation::randomValue();
  float y = foundation::randomValue();
  return InnerLerp(r, x, y);
}

Rect FromCenter(const Rect&, Vec2 center, Vec2 size) {
  return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

Rect Scale(const Rect& r, float f) { return Scale(r, f, f); }
// The centre stays put: (0, 0, 10, 10) scaled by 0.5 becomes (2.5, 2.5, 5, 5).
Rect Scale(const Rect& r, float fx, float fy) {
  return FromCenter(r, r.center(), {r.width * fx, r.height * fy});
}

// Divides position and size alike, so (50, 20, 100, 40) by 200 and 100 gives (0.25, 0.2, 0.5,
// 0.4). Both divisors must be non-zero.
Rect Normalized(const Rect& r, float fx, float fy) { return {r.x / fx, r.y / fy, r.width / fx, r.height / fy}; }

Rect Grown(const Rect& r, float f) { return Grown(r, Vec2{f, f}); }
// half is added on both sides, so the size grows by twice as much. Negative values shrink, and
// beyond half the size they make it negative.
Rect Grown(const Rect& r, Vec2 half) { return {r.x - half.x, r.y - half.y, r.width + 2 * half.x, r.height + 2 * half.y}; }

namespace {
Rect cell(const Rect& rect, int C, int R, int c, int r) {
  Vec2 size{rect.width / static_cast<float>(C), rect.height / static_cast<float>(R)};
  // The centre of column c lies c + 0.5 cell widths in: for width 100 and 4 columns, column 1 is
  // centred at 37.5 and spans 25 to 50.
  Vec2 center{rect.x + (static_cast<float>(c) + 0.5f) * size.x, rect.y + (static_cast<float>(r) + 0.5f) * size.y};
  return FromCenter(rect, center, size);
}
}  // namespace

std::vector<Rect> Split(const Rect& rect, int cols, int rows) {
  int C = std::max(1, cols), R = std::max(1, rows);
  std::vector<Rect> out;
  // Widened before multiplying, so the product is not computed in int.
  out.reserve(static_cast<std::size_t>(C) * static_cast<std::size_t>(R));
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) out.push_back(cell(rect, C, R, c, r));
  return out;
}

std::vector<std::vector<Rect>> Split2D(const Rect& rect, int cols, int rows) {
  int C = std::max(1, cols), R = std::max(1, rows);
  // All cells exist before the loops, which can then assign by index; the outer vector holds
  // columns.
  std::vector<std::vector<Rect>> out(static_cast<std::size_t>(C), std::vector<Rect>(static_cast<std::size_t>(R)));
  for (int c = 0; c < C; ++c)
    for (int r = 0; r < R; ++r) out[c][r] = cell(rect, C, R, c, r);
  return out;
}

}  // namespace Plimb::Common::Util
