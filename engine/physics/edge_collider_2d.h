#pragma once
// An open chain of two-sided segments through the points (offset added). It has no inside: point
// queries and overlaps of a point never report it.
#include "engine/core/registry.h"
#include "engine/physics/points_collider_2d.h"

namespace engine {

class EdgeCollider2D : public PointsCollider2D {
  VG_COMPONENT(EdgeCollider2D)
 public:
  EdgeCollider2D() : PointsCollider2D(ColliderGeometry::Kind::Edges, {{-0.5f, 0}, {0.5f, 0}}) {}
};

}  // namespace engine
