/*
 * Stores a list of points and strokes it as a line whose width and colour vary with arc length.
 * Drawing brings the points into world space, flattens them to 2D and hands them to a stroke
 * routine that works out a width and a colour for each point. With a positive strand spacing it
 * lays down three layers instead of one: a wider edge, the line itself, and slanted marks.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"

namespace engine {

VG_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::setPositionCount(int count) {
  if (count < 0) throw ArgumentOutOfRangeError("The position count must not be negative.", "count", std::to_string(count));
  Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
  positions_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) throw IndexOutOfRangeError("Index was outside the bounds of the line's positions.");
  positions_[index] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) throw IndexOutOfRangeError("Index was outside the bounds of the line's positions.");
  return positions_[index];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  for (auto& p : positions_) out.push_back(transform().transformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  auto pts = worldPositions();
  if (pts.empty()) return {transform().position(), {}};
  Bounds b{pts[0], {}};
  for (auto& p : pts) b.encapsulate(p);
  // Half the wider end is added on x and y because the points mark only the centre of the stroke:
  // widths 0.1 and 0.3 with multiplier 2 add 0.3.
  float w = std::max(startWidth, endWidth) * widthMultiplier / 2;
  b.extents = b.extents + Vec3{w, w, 0};
  return b;
}

void strokeAlong(DrawList& list, const Affine2& view, const std::vector<Vec2>& pts, const Gradient& g, float startWidth,
                 float endWidth, Color tint, bool closed) {
  if (pts.size() < 2) return;
  std::vector<float> along(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
  // A closed line counts the segment back to the start, so its last point stays short of t = 1: a
  // unit square has along = 0, 1, 2, 3 and total 4, ending at 0.75.
  float total = along.back() + (closed ? Vec2::distance(pts.back(), pts.front()) : 0);
  std::vector<float> widths;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Coincident points give a total of 0; they then share the start width and colour.
    float t = total > 0 ? along[i] / total : 0;
    widths.push_back(startWidth + (endWidth - startWidth) * t);
    colors.push_back(multiply(g.evaluate(t), tint));
  }
  list.lineStrip(view, pts, std::move(widths), std::move(colors), closed);
}

namespace {
// Slanted marks across a rope, `spacing` apart along it, each as wide as the rope there: the lay of
// its strands.
void strandMarks(DrawList& list, const Affine2& view, const std::vector<Vec2>& pts, float spacing, float w0, float w1,
                 Color colour) {
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) total += Vec2::distance(pts[i - 1], pts[i]);
  if (total <= 0 || spacing <= 0) return;
  // Rope on a long line stays readable without thousands of marks.
  spacing = std::max(spacing, total / 400);
  // Both values run on across corners, so the spacing does not restart at each segment: with
  // spacing 1 and segments of 1.2 and 1, marks fall at 0.5 and 1.5, the latter 0.3 into the second
  // segment.
  float next = spacing / 2, walked = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = pts[i - 1], b = pts[i];
    float len = Vec2::distance(a, b);
    // Repeated points, such as setPositionCount adds when growing, have no direction and would
    // divide by zero below.
    if (len <= 0) continue;
    Vec2 dir = (b - a) * (1 / len), normal{-dir.y, dir.x};
    for (; next <= walked + len; next += spacing) {
      Vec2 p = a + dir * (next - walked);
      float half = (w0 + (w1 - w0) * next / total) / 2 * 0.85f;
      Vec2 from = p - normal * half - dir * half * 0.6f, to = p + normal * half + dir * half * 0.6f;
      list.lineStrip(view, {from, to}, {half * 0.35f}, {colour});
    }
    walked += len;
  }
}
}  // namespace

void LineRenderer::draw(DrawList& list, const Affine2& view) {
  if (positions_.size() < 2) return;
  std::vector<Vec2> pts;
  for (auto& p : worldPositions()) pts.push_back(p.xy());
  float w0 = startWidth * widthMultiplier, w1 = endWidth * widthMultiplier;
  if (strandSpacing > 0) {
    // strandMarks applies no tint of its own, so it is multiplied in here; strokeAlong takes it as
    // an argument.
    Color edge = multiply(strandColor, tint());
    // Goes in before the main stroke, leaving 0.15 of the line's width showing on each side.
    strokeAlong(list, view, pts, Gradient::between(strandColor, strandColor), w0 * 1.3f, w1 * 1.3f, tint(), loop);
    strokeAlong(list, view, pts, colorGradient, w0, w1, tint(), loop);
    Color mark = edge;
    mark.a *= 0.7f;
    strandMarks(list, view, pts, strandSpacing, w0, w1, mark);
    return;
  }
  strokeAlong(list, view, pts, colorGradient, w0, w1, tint(), loop);
}

void LineRenderer::visit(FieldVisitor& v) {
  Renderer::visit(v);
  field(v, "useWorldSpace", useWorldSpace);
  field(v, "loop", loop);
  field(v, "startWidth", startWidth);
  field(v, "endWidth", endWidth);
  field(v, "widthMultiplier", widthMultiplier);
  field(v, "colorGradient", colorGradient);
  field(v, "strandSpacing", strandSpacing);
  field(v, "strandColor", strandColor);
  field(v, "positions", positions_);
}

}  // namespace engine
