/*
 * Turns a collider's outline, circle, capsule or edge line into Box2D shapes placed in the body's
 * space. Points are transformed first, then thinned and checked, because Box2D's polygons need
 * distinct points, a real area and a limited vertex count. Outlines that are concave or have too
 * many points are split into several convex pieces. Geometry that is too small or not finite
 * yields fewer shapes or none, without an error, so callers must expect an empty result.
 */
#include "engine/physics/backend/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/backend/box2d_math.h"

namespace engine::physics_backend {
namespace {

// Box2D welds polygon points closer than half its linear slop; keep every point a full slop apart
// so its hull never comes out degenerate.
constexpr float kMinSpacing = b2_linearSlop;
// With Box2D's default slop of 0.005 this is 0.0001, and the smallest radius below is 0.0025.
constexpr float kMinArea = 4 * b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 0.5f * b2_linearSlop;

// Twice the signed area of triangle o, a, b: positive for a left turn. For (0,0), (1,0), (0,1) it
// gives 1.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise order. The unit square from (0,0) gives terms 0, 1,
// 1, 0, so 2 * 0.5 = 1.
float signedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const b2Vec2& u = p[i];
    const b2Vec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops points too close to the one kept before them (and, for a closed outline, to the first).
void dropCloseRuns(std::vector<b2Vec2>& p, bool closed) {
  // Each point is measured against the last one kept, not its original neighbour, so small steps
  // add up: with a slop of 0.005, x = 0, 0.003, 0.006 keeps 0 and 0.006.
  std::vector<b2Vec2> kept;
  kept.reserve(p.size());
  for (const b2Vec2& v : p)
    if (kept.empty() || b2Distance(kept.back(), v) >= kMinSpacing) kept.push_back(v);
  if (closed)
    while (kept.size() > 1 && b2Distance(kept.back(), kept.front()) < kMinSpacing) kept.pop_back();
  p.swap(kept);
}

// Expects counter-clockwise order, where a right turn is negative; the small tolerance lets points
// on a straight line pass.
bool isConvex(const std::vector<b2Vec2>& p) {
  for (std::size_t i = 0, n = p.size(); i < n; ++i)
    if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

void addPolygon(const b2Vec2* pts, int count, BuiltShapes& out) {
  std::vector<b2Vec2> piece(pts, pts + count);
  dropCloseRuns(piece, true);
  // `Set` needs at least three points and a real area. The area's sign is ignored because `Set`
  // builds its own hull, so a mirrored piece is accepted too.
  if (piece.size() < 3 || std::fabs(signedArea(piece)) < kMinArea) return;
  b2PolygonShape s;
  s.Set(piece.data(), static_cast<int32>(piece.size()));
  out.polygons.push_back(s);
}

// Expects a counter-clockwise triangle; a point on its border counts as inside.
bool pointInTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple outline ("Triangulation by Ear Clipping", Eberly).
void triangulate(std::vector<b2Vec2> p, BuiltShapes& out) {
  // Each pass removes one point or stops, so the guard is never the limit: 10 points take at most
  // 7 passes against 108.
  std::size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
      b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        // The triangle's own corners lie on its border and would block every ear.
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        if (pointInTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      b2Vec2 tri[3] = {a, b, c};
      addPolygon(tri, 3, out);
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // `n` and the indices are stale after the erase, so the scan starts over on the shorter
      // outline.
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (p.size() == 3) addPolygon(p.data(), 3, out);
}

void buildPolygon(const ColliderGeometry& g, const Affine2& m, BuiltShapes& out) {
  std::vector<b2Vec2> p;
  p.reserve(g.points.size());
  for (Vec2 v : g.points) {
    Vec3 w = m.apply(Vec3(v));
    p.push_back({w.x, w.y});
    // One bad point discards the whole outline rather than changing its form.
    if (!finite(p.back())) return;
  }
  dropCloseRuns(p, true);
  if (p.size() < 3) return;
  float area = signedArea(p);
  if (std::fabs(area) < kMinArea) return;
  // The convexity test and the ear clipping both rely on counter-clockwise order, so this must
  // come before them.
  if (area < 0) std::reverse(p.begin(), p.end());  // mirrored by a negative scale
  if (!isConvex(p)) {
    triangulate(std::move(p), out);
    return;
  }
  if (static_cast<int>(p.size()) <= b2_maxPolygonVertices) {
    addPolygon(p.data(), static_cast<int>(p.size()), out);
    return;
  }
  // A convex outline with too many points: fans of at most eight points sharing the first one.
  for (std::size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
    // Each fan adds up to seven points after the shared one, and the next starts on the last of
    // them so no gap is left. Twelve points give 0, 1 to 7 and then 0, 7 to 11.
    b2Vec2 piece[b2_maxPolygonVertices];
    int n = 0;
    piece[n++] = p[0];
    for (std::size_t k = start; k < p.size() && n < b2_maxPolygonVertices; ++k) piece[n++] = p[k];
    addPolygon(piece, n, out);
  }
}

float axisScale(const Affine2& m, bool xAxis) {
  return xAxis ? std::sqrt(m.a * m.a + m.b * m.b) : std::sqrt(m.c * m.c + m.d * m.d);
}

void addCircle(b2Vec2 center, float radius, BuiltShapes& out) {
  // The negated comparison also rejects a NaN radius, which `radius < kMinRadius` would let
  // through.
  if (!(radius >= kMinRadius) || !finite(center) || !std::isfinite(radius)) return;
  b2CircleShape c;
  c.m_p = center;
  c.m_radius = radius;
  out.circles.push_back(c);
}

b2Vec2 place(const Affine2& m, Vec2 v) {
  Vec3 w = m.apply(Vec3(v));
  return {w.x, w.y};
}

void buildCircle(const ColliderGeometry& g, const Affine2& m, BuiltShapes& out) {
  // Box2D circles cannot become ellipses, so the larger scale wins: radius 1 under scales 2 and 3
  // becomes 3.
  addCircle(place(m, g.center), g.radius * std::max(axisScale(m, true), axisScale(m, false)), out);
}

void buildCapsule(const ColliderGeometry& g, const Affine2& m, BuiltShapes& out) {
  float along = g.vertical ? g.size.y : g.size.x;
  float across = g.vertical ? g.size.x : g.size.y;
  float r = std::fabs(across) * 0.5f;
  float scaledR = r * axisScale(m, !g.vertical);
  if (!(scaledR >= kMinRadius)) return;
  // Distance from the centre to each end circle's centre. A vertical 2 by 6 capsule has r = 1 and
  // half = 2; one 6 wide and 2 high gives -2, which is clamped to 0 below and ends as a single
  // circle.
  float half = std::fabs(along) * 0.5f - r;
  Vec2 axis = g.vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = g.vertical ? Vec2{1, 0} : Vec2{0, 1};
  b2Vec2 endA = place(m, g.center - axis * std::max(half, 0.f));
  b2Vec2 endB = place(m, g.center + axis * std::max(half, 0.f));
  if (b2Distance(endA, endB) < kMinSpacing) {
    addCircle(place(m, g.center), scaledR, out);
    return;
  }
  addCircle(endA, scaledR, out);
  addCircle(endB, scaledR, out);
  // `half` is positive here, since a clamped one would have made the ends coincide and returned
  // above.
  b2Vec2 body[4] = {place(m, g.center - axis * half - side * r), place(m, g.center + axis * half - side * r),
                    place(m, g.center + axis * half + side * r), place(m, g.center - axis * half + side * r)};
  addPolygon(body, 4, out);
}

void buildEdges(const ColliderGeometry& g, const Affine2& m, BuiltShapes& out) {
  std::vector<b2Vec2> p;
  p.reserve(g.points.size());
  for (Vec2 v : g.points) {
    p.push_back(place(m, v));
    if (!finite(p.back())) return;
  }
  dropCloseRuns(p, false);
  // The line stays open: n points give n - 1 edges, and a single remaining point gives none.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    b2EdgeShape e;
    e.SetTwoSided(p[i], p[i + 1]);
    out.edges.push_back(e);
  }
}

}  // namespace

void buildShapes(const ColliderGeometry& geometry, const Affine2& toBody, BuiltShapes& out) {
  // Clearing first means a rejected geometry leaves `out` empty instead of holding the shapes of
  // an earlier call.
  out.clear();
  switch (geometry.kind) {
    case ColliderGeometry::Kind::Polygon: buildPolygon(geometry, toBody, out); break;
    case ColliderGeometry::Kind::Circle: buildCircle(geometry, toBody, out); break;
    case ColliderGeometry::Kind::Capsule: buildCapsule(geometry, toBody, out); break;
    case ColliderGeometry::Kind::Edges: buildEdges(geometry, toBody, out); break;
  }
}

}  // namespace engine::physics_backend
