/*
 * Stores the outline as given and adds the collider's offset only when describing the shape, so
 * points() and the visited field stay offset-free.
 */
#include "engine/physics/points_collider_2d.h"

namespace engine {

void PointsCollider2D::visit(FieldVisitor& v) {
  Collider2D::visit(v);
  field(v, "points", points_);
}

void PointsCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void PointsCollider2D::describe(ColliderGeometry& out) const {
  out.kind = kind_;
  out.points.clear();
  for (Vec2 p : points_) out.points.push_back(p + offset());
}

}  // namespace engine
