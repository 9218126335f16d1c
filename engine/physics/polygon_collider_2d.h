#pragma once
// A closed outline of points (offset added). Convex outlines of up to eight points are one shape;
// others are split into triangles.
#include "engine/core/registry.h"
#include "engine/physics/points_collider_2d.h"

namespace engine {

class PolygonCollider2D : public PointsCollider2D {
  VG_COMPONENT(PolygonCollider2D)
 public:
  PolygonCollider2D()
      : PointsCollider2D(ColliderGeometry::Kind::Polygon, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}
};

}  // namespace engine
