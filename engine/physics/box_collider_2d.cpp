/*
 * Turns a size and offset into the four corners the physics world builds from; setters only flag
 * the change.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "size", size_);
}

void BoxCollider2D::setSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  shapeChanged();
}

void BoxCollider2D::describe(ColliderGeometry& out) const {
  Vec2 h = size_ * 0.5f, o = offset();
  out.kind = ColliderGeometry::Kind::Polygon;
  // Size (2, 1) at offset (1, 0) gives corners (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  out.points.assign({{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}});
}

}  // namespace engine
