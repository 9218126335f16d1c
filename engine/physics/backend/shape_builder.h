#pragma once
// Turns a collider's outline into Box2D shapes in its body's frame (backend only). Outlines that
// collapse (a scale at or near zero, repeated points) give no shapes: the collider is suspended
// rather than handing Box2D a degenerate polygon, which it would assert on.
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/transform.h"
#include "engine/physics/collider_geometry.h"

namespace engine::physics_backend {

struct BuiltShapes {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
  void clear() {
    polygons.clear();
    circles.clear();
    edges.clear();
  }
  bool empty() const { return polygons.empty() && circles.empty() && edges.empty(); }
  std::size_t count() const { return polygons.size() + circles.size() + edges.size(); }
};

// `toBody` maps the collider object's local space into the body's frame (scale included).
void buildShapes(const ColliderGeometry& geometry, const Affine2& toBody, BuiltShapes& out);

}  // namespace engine::physics_backend
