#pragma once
// Box2D makes no contacts between two bodies that are not dynamic. The level needs them (a
// kinematic pin's head meeting another pin, a pickup on a kinematic body meeting a static watch
// zone), so after each step this pass finds the overlapping collider pairs of kinematic bodies
// with kinematic and static ones and reports their starts and ends through the router, with the
// same enter/exit rules as Box2D's contacts (backend only).
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/physics/backend/contact_pair_table.h"

namespace engine {
class Collider2D;
}

namespace engine::physics_backend {

struct BodyRecord;
class ContactRouter;

class OverlapPass {
 public:
  void run(b2World& world, const std::vector<BodyRecord*>& bodies, ContactRouter& router);

 private:
  struct Pair {
    PairKey key;
    Ref<Collider2D> a, b;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  std::vector<Pair> previous_, current_;
};

}  // namespace engine::physics_backend
