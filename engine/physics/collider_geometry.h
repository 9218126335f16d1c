#pragma once
// A collider's outline in its object's local space, as plain values: what the physics world turns
// into fixtures once the object's placement and scale are applied.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct ColliderGeometry {
  enum class Kind { Polygon, Circle, Capsule, Edges };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;  // Polygon: outline (any winding, convex or not); Edges: open chain
  Vec2 center;               // Circle, Capsule
  float radius = 0;          // Circle
  Vec2 size;                 // Capsule: full width and height
  bool vertical = true;      // Capsule: rounded ends up and down
};

}  // namespace engine
