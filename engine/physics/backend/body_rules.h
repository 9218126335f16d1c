#pragma once
// Box2D's rule for which bodies' fixtures may touch, for the passes that pair shapes themselves
// (backend only).
#include <box2d/box2d.h>

namespace engine::physics_backend {

// As b2Body::ShouldCollide (private there): at least one dynamic body, and no joint between them
// that keeps its bodies apart.
inline bool bodiesCollide(const b2Body* a, const b2Body* b) {
  if (a == b) return false;
  if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return false;
  return true;
}

}  // namespace engine::physics_backend
