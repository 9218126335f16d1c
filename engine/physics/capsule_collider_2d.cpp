/*
 * Reports a capsule as centre, full size and axis, leaving the outline to the physics world; a
 * setter flags a rebuild only when its value really changes.
 */
#include "engine/physics/capsule_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "size", size_);
  field(v, "direction", direction_);
}

void CapsuleCollider2D::setSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
  if (direction_ == d) return;
  direction_ = d;
  shapeChanged();
}

void CapsuleCollider2D::describe(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Capsule;
  out.center = offset();
  out.size = size_;
  // Size is not swapped for a horizontal capsule; this flag alone tells the axis.
  out.vertical = direction_ == CapsuleDirection2D::Vertical;
}

}  // namespace engine
