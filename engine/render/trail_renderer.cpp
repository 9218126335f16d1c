/*
 * Keeps a time-limited list of world positions and strokes a line through them. Drawing and bounds
 * start from the object's current position, so the trail reaches it even between samples.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace engine {

VG_REGISTER_COMPONENT(TrailRenderer);

// Index 0 is the oldest kept point. Indices shift down as old points expire.
Vec3 TrailRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) throw IndexOutOfRangeError("Index was outside the bounds of the trail's positions.");
  return points_[index].position;
}

void TrailRenderer::age(float now) {
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
}

void TrailRenderer::lateUpdate() {
  float now = Time::time();
  // Runs before the emitting test, so an existing trail still fades out once emission stops.
  age(now);
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
  Bounds b{transform().position(), {}};
  for (auto& p : points_) b.encapsulate(p.position);
  // Half the wider end, as the stroke spreads to both sides of its path: widths 0.2 and 0 give
  // 0.1.
  float w = std::max(startWidth, endWidth) * widthMultiplier / 2;
  b.extents = b.extents + Vec3{w, w, 0};
  return b;
}

void TrailRenderer::draw(DrawList& list, const Affine2& view) {
  // Newest first: the head is the object itself, then the kept points back in time.
  std::vector<Vec2> pts{transform().position().xy()};
  // Skips points within about 1e-6 units of the last one taken, such as a fresh sample where the
  // object still stands.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if ((it->position.xy() - pts.back()).sqrLength() > 1e-12f) pts.push_back(it->position.xy());
  strokeAlong(list, view, pts, colorGradient, startWidth * widthMultiplier, endWidth * widthMultiplier, tint(), false);
}

void TrailRenderer::visit(FieldVisitor& v) {
  Renderer::visit(v);
  field(v, "time", time);
  field(v, "minVertexDistance", minVertexDistance);
  field(v, "startWidth", startWidth);
  field(v, "endWidth", endWidth);
  field(v, "widthMultiplier", widthMultiplier);
  field(v, "colorGradient", colorGradient);
  field(v, "emitting", emitting);
}

}  // namespace engine
