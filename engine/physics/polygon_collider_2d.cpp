#include "engine/physics/polygon_collider_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "points", points_);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void PolygonCollider2D::describe(ColliderGeometry& out) const {
  out.kind = ColliderGeometry::Kind::Polygon;
  out.points.clear();
  for (Vec2 p : points_) out.points.push_back(p + offset());
}

}  // namespace engine
