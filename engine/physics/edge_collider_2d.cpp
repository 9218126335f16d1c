#include "engine/physics/edge_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "points", points_);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::describe(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Edges;
  out.points.clear();
  for (Vec2 p : points_) out.points.push_back(p + offset());
}

}  // namespace engine
