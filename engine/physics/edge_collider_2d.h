#pragma once
// An open chain of two-sided segments through `points` (offset added). It has no inside: point
// queries and overlaps of a point never report it.
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  VG_COMPONENT(EdgeCollider2D)
 public:
  void visit(FieldVisitor& v) override;
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void describe(ColliderGeometry& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
