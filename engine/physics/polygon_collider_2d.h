#pragma once
// A closed outline of points (offset added). Convex outlines of up to eight points are one shape;
// others are split into triangles.
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  VG_COMPONENT(PolygonCollider2D)
 public:
  void visit(FieldVisitor& v) override;
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void describe(ColliderGeometry& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
