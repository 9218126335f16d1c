/*
 * Converts draw commands into coloured triangles appended to a Mesh. tessellate() builds a local
 * outline with shapePath(), moves it to screen space, gives it positive signed area, and passes it
 * to fillPolygon(), featherOutline() and strokePath(); line strips go straight to strokePath().
 * Each of these records the current vertex count as its base and offsets its indices by it, so
 * many commands can share one mesh. Widths and feathers are in screen units by the time they reach
 * the stroke and fringe code.
 */
#include "engine/render/tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

int segmentsFor(float radiusPixels, float sweep) {
  // About one segment per 3 pixels of arc, so curves look round without flooding small shapes.
  int n = static_cast<int>(std::ceil(radiusPixels * sweep / 3.f));
  return std::clamp(n, 2, 64);
}

void arc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float to, float pixelScale) {
  int n = segmentsFor(std::max(rx, ry) * pixelScale, std::fabs(to - from));
  // Both end points are included, so n segments give n + 1 points; callers remove the repeats this
  // makes.
  for (int i = 0; i <= n; ++i) {
    float a = from + (to - from) * i / n;
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

// Shoelace sum: positive when the points run counter-clockwise with y up, negative when clockwise.
// The square (0,0), (1,0), (1,1), (0,1) gives 2 / 2 = 1.
float signedArea(std::span<const Vec2> p) {
  float s = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

std::vector<Vec2> shapePath(const DrawCommand& c) {
  std::vector<Vec2> p;
  const Rect& r = c.rect;
  float ps = lengthScale(c.transform);
  switch (c.kind) {
    case DrawKind::Rect:
      p = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
      break;
    case DrawKind::Ellipse: {
      Vec2 ctr = r.center();
      arc(p, ctr, r.width / 2, r.height / 2, 0, 2 * kPi, ps);
      // The point at the full turn repeats the one at angle 0, and the outline is closed
      // implicitly.
      p.pop_back();
      break;
    }
    case DrawKind::RoundedRect:
    case DrawKind::Capsule: {
      float rad = c.kind == DrawKind::Capsule ? std::min(r.width, r.height) / 2 : c.radius;
      rad = std::clamp(rad, 0.f, std::min(r.width, r.height) / 2);
      // With no radius each arc would collapse to one repeated point, so a copy goes through the
      // Rect case instead.
      if (rad <= 0) {
        DrawCommand box = c;
        box.kind = DrawKind::Rect;
        return shapePath(box);
      }
      // The four corners follow in counter-clockwise order; the straight sides are simply the gaps
      // between one arc's end and the next arc's start.
      arc(p, {r.xMax() - rad, r.yMin() + rad}, rad, rad, -kPi / 2, 0, ps);
      arc(p, {r.xMax() - rad, r.yMax() - rad}, rad, rad, 0, kPi / 2, ps);
      arc(p, {r.xMin() + rad, r.yMax() - rad}, rad, rad, kPi / 2, kPi, ps);
      arc(p, {r.xMin() + rad, r.yMin() + rad}, rad, rad, kPi, 3 * kPi / 2, ps);
      // Drop points that coincide where a capsule's arcs meet.
      std::vector<Vec2> clean;
      for (auto q : p)
        if (clean.empty() || (q - clean.back()).sqrLength() > 1e-10f) clean.push_back(q);
      // The list is a loop, so its ends are compared too: in an upright capsule the last arc ends
      // where the first began.
      if (clean.size() > 1 && (clean.front() - clean.back()).sqrLength() <= 1e-10f) clean.pop_back();
      p = std::move(clean);
      break;
    }
    case DrawKind::Polygon:
      p = c.points;
      if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
      break;
    default:
      break;
  }
  return p;
}

void fillPolygon(std::span<const Vec2> points, Color color, Mesh& out) {
  std::size_t n = points.size();
  if (n < 3) return;
  int base = static_cast<int>(out.vertices.size());
  for (auto q : points) out.vertices.push_back({q, color});
  std::vector<int> idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<int>(i);
  // Only the index order is reversed. The vertices keep the caller's order, so base + idx still
  // names the right point.
  if (signedArea(points) < 0) std::reverse(idx.begin(), idx.end());
  // Ear clipping (Meisters' two-ears theorem): O(n^2), plenty for authored shapes.
  std::size_t guard = 0;
  // Each pass removes one index, so five points of a simple polygon give two ears and then the
  // last triangle below, three in all.
  while (idx.size() > 3 && guard < n * n) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      std::size_t m = idx.size();
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = points[ia], b = points[ib], c = points[ic];
      float cr = cross(a, b, c);
      if (cr <= 1e-12f) continue;  // reflex or flat corner
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (inside(points[j], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.indices.insert(out.indices.end(), {base + ia, base + ib, base + ic});
      // The corner b is cut off, leaving a and c as neighbours. The scan must restart afterwards
      // because i and m refer to the longer list.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    ++guard;
    if (!clipped) {
      // Self-intersecting or degenerate remainder: drop a flat corner so the loop ends.
      idx.erase(idx.begin());
    }
  }
  if (idx.size() == 3 && cross(points[idx[0]], points[idx[1]], points[idx[2]]) > 0)
    out.indices.insert(out.indices.end(), {base + idx[0], base + idx[1], base + idx[2]});
}

void strokePath(std::span<const Vec2> pts, std::span<const float> widths, std::span<const Color> colors, bool closed,
                Mesh& out, float feather) {
  // Skip repeated points: they have no direction.
  std::vector<Vec2> p;
  std::vector<float> w;
  std::vector<Color> col;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (!p.empty() && (pts[i] - p.back()).sqrLength() < 1e-12f) continue;
    p.push_back(pts[i]);
    // Indexed by the original position, so skipped points don't shift later widths or colours. A
    // list that is too short repeats its last entry, which lets one width serve a whole path.
    w.push_back(widths.empty() ? 1.f : widths[std::min(i, widths.size() - 1)]);
    col.push_back(colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)]);
  }
  // A closed path that repeats its first point at the end would have a closing segment without
  // direction.
  if (closed && p.size() > 2 && (p.front() - p.back()).sqrLength() < 1e-12f) {
    p.pop_back();
    w.pop_back();
    col.pop_back();
  }
  std::size_t n = p.size();
  if (n < 2) return;
  // Closing two points would lay the same segment down twice, there and back.
  if (n == 2) closed = false;
  auto dir = [&](std::size_t i) { return (p[(i + 1) % n] - p[i]).normalized(); };
  // With a feather each point has four vertices across the stroke: outer fringe, two core edges,
  // outer fringe; a stroke thinner than the feather keeps a zero-width core and fades instead.
  const int across = feather > 0 ? 4 : 2;
  int base = static_cast<int>(out.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    // An end of an open path borrows the direction of its only segment, which makes the end square
    // to the stroke.
    Vec2 dPrev = hasPrev ? dir((i + n - 1) % n) : dir(i);
    Vec2 dNext = hasNext ? dir(i) : dPrev;
    Vec2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
    Vec2 miter = (nPrev + nNext).normalized();
    // Where the path turns straight back the two normals cancel, so the next segment's normal
    // stands in.
    if (miter.sqrLength() < 1e-6f) miter = nNext;
    float cosHalf = Vec2::dot(miter, nNext);
    // Lengthening the offset by 1 / cosHalf keeps the sides parallel to the path at a join: a
    // right-angle turn has cosHalf 0.707, so k is 1.414.
    float k = cosHalf > 0.25f ? 1 / cosHalf : 2;  // limit spikes at sharp corners
    if (feather <= 0) {
      out.vertices.push_back({p[i] + miter * (w[i] / 2 * k), col[i]});
      out.vertices.push_back({p[i] - miter * (w[i] / 2 * k), col[i]});
      continue;
    }
    // The coverage of a pixel straddling an edge is about half: the core ends half a feather
    // inside the true edge and the fringe half a feather outside it.
    float core = std::max(0.f, w[i] - feather) / 2;
    Color c = col[i];
    // Width 0.5 with feather 1 peaks at half alpha over a fringe 2 wide in total, which adds up to
    // the same coverage as the thin line, 0.5.
    if (w[i] < feather) c.a *= std::max(w[i], 0.f) / feather;
    Color clear = c;
    clear.a = 0;
    float outer = core + feather;
    out.vertices.push_back({p[i] + miter * (outer * k), clear});
    out.vertices.push_back({p[i] + miter * (core * k), c});
    out.vertices.push_back({p[i] - miter * (core * k), c});
    out.vertices.push_back({p[i] - miter * (outer * k), clear});
  }
  std::size_t segs = closed ? n : n - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    int a = base + static_cast<int>(across * i), b = base + static_cast<int>(across * ((i + 1) % n));
    // Neighbouring vertices across the stroke form one quad per strip, two triangles each: three
    // strips with a feather, one without.
    for (int j = 0; j + 1 < across; ++j)
      out.indices.insert(out.indices.end(), {a + j, a + j + 1, b + j, b + j, a + j + 1, b + j + 1});
  }
}

// Expects positive signed area; with the other winding the fringe would fall inside the shape. The
// outline points are added again as its inner ring, so it doesn't depend on the fill's vertices.
void featherOutline(std::span<const Vec2> p, Color color, float feather, Mesh& out) {
  std::size_t n = p.size();
  if (n < 3 || feather <= 0) return;
  Color clear = color;
  clear.a = 0;
  auto outward = [&](std::size_t i) {
    Vec2 d = (p[(i + 1) % n] - p[i]).normalized();
    return Vec2{d.y, -d.x};  // right of a counter-clockwise edge: outside
  };
  int base = static_cast<int>(out.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = outward((i + n - 1) % n), b = outward(i);
    Vec2 m = (a + b).normalized();
    if (m.sqrLength() < 1e-6f) m = b;
    float cosHalf = Vec2::dot(m, b);
    // At a square's corner k is 1.414, which puts the outer point one feather away from both
    // edges.
    float k = cosHalf > 0.25f ? 1 / cosHalf : 2;
    out.vertices.push_back({p[i], color});
    out.vertices.push_back({p[i] + m * (feather * k), clear});
  }
  for (std::size_t i = 0; i < n; ++i) {
    int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
    out.indices.insert(out.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

void tessellate(const DrawCommand& c, Mesh& out, float feather) {
  const Affine2& t = c.transform;
  auto toScreen = [&](std::vector<Vec2> local) {
    for (auto& q : local) q = t.apply(Vec3(q)).xy();
    return local;
  };
  switch (c.kind) {
    case DrawKind::Text:
    case DrawKind::PushClip:
    case DrawKind::PopClip:
    case DrawKind::Bitmap:
      return;
    case DrawKind::LineStrip: {
      float s = lengthScale(t);
      std::vector<float> w(c.widths.begin(), c.widths.end());
      // The default width goes in before scaling, so it means one local unit and grows with the
      // transform.
      if (w.empty()) w.push_back(1);
      for (auto& v : w) v *= s;
      strokePath(toScreen(c.points), w, c.colors, c.closed, out, feather);
      return;
    }
    default: {
      // Polygons are left out because the core is made by shrinking the rect, and their outline
      // comes from points instead.
      if (c.soft > 0 && c.filled && c.kind != DrawKind::Polygon) {
        // A soft blob: a core half a fade inside the box, fading out to half a fade beyond it,
        // so blobs that overlap blend into one another.
        float fade = std::min(c.soft, 1.f) * std::min(c.rect.width, c.rect.height) / 2;
        DrawCommand core = c;
        core.rect = {c.rect.x + fade / 2, c.rect.y + fade / 2, c.rect.width - fade, c.rect.height - fade};
        core.radius = std::max(0.f, c.radius - fade / 2);
        auto path = toScreen(shapePath(core));
        if (signedArea(path) < 0) std::reverse(path.begin(), path.end());
        fillPolygon(path, c.fill, out);
        // The fade is in local units and needs scaling, while feather is already in screen units.
        featherOutline(path, c.fill, fade * lengthScale(t) + feather, out);
        return;
      }
      auto path = toScreen(shapePath(c));
      if (signedArea(path) < 0) std::reverse(path.begin(), path.end());  // a mirroring transform
      if (c.filled) {
        fillPolygon(path, c.fill, out);
        // An outline covers the fill's edge; its own fringe smooths it.
        if (feather > 0 && !(c.outlineWidth > 0 && c.outline.a >= 1)) featherOutline(path, c.fill, feather, out);
      }
      if (c.outlineWidth > 0) {
        float wpx = c.outlineWidth * lengthScale(t);
        Color oc = c.outline;
        // The path is on screen already, hence the scaled width; the single width and colour are
        // repeated for every point.
        strokePath(path, std::span(&wpx, 1), std::span(&oc, 1), true, out, feather);
      }
    }
  }
}

}  // namespace engine
