/*
 * Reports a circle by its centre and radius in local space; scale plays no part here, and setting
 * an equal radius skips the rebuild.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "radius", radius_);
}

void CircleCollider2D::setRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  shapeChanged();
}

void CircleCollider2D::describe(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Circle;
  out.center = offset();
  out.radius = radius_;
}

}  // namespace engine
