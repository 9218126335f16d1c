#pragma once
// Base of the colliders outlined by a list of points (offset added): polygons and edge chains.
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PointsCollider2D : public Collider2D {
 public:
  void visit(FieldVisitor& v) override;
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void describe(ColliderGeometry& out) const override;

 protected:
  PointsCollider2D(ColliderGeometry::Kind kind, std::vector<Vec2> points) : kind_(kind), points_(std::move(points)) {}

 private:
  ColliderGeometry::Kind kind_;
  std::vector<Vec2> points_;
};

}  // namespace engine
