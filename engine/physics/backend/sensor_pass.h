#pragma once
// Trigger circles on dynamic bodies (a liquid particle's sensing ring) kept out of Box2D: as
// fixtures each one made Box2D pair, test and keep contacts with every neighbour in its broad
// phase. This pass finds their overlaps itself before each step, ring against ring on a grid and
// Box2D's fixtures on layers the rings see against the same grid, with Box2D's pair rules (not the same body, at
// least one dynamic body, joints without collideConnected, the router's filter) and its sensor
// test (b2TestOverlap), and reports starts and ends through the router. A ring that leaves ends
// its pairs at once, as a destroyed fixture ends its contacts (backend only).
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/physics/backend/contact_pair_table.h"

namespace engine {
class Collider2D;
}

namespace engine::physics_backend {

struct ColliderRecord;
class ContactRouter;

class SensorPass {
 public:
  // The record's ring (its `sensedShape`, body-local) takes part from the next run.
  void add(ColliderRecord& rec);
  // The record's ring leaves; its pairs end now.
  void remove(ColliderRecord& rec, ContactRouter& router);
  // Ends the pairs a record takes part in (its fixtures are being destroyed).
  void endPairsOf(ColliderRecord& rec, ContactRouter& router);
  void run(b2World& world, ContactRouter& router);

  std::size_t ringCount() const { return rings_.size(); }
  std::size_t pairCount() const { return previous_.size(); }
  const std::vector<ColliderRecord*>& rings() const { return rings_; }

 private:
  struct Pair {
    PairKey key;
    Ref<Collider2D> a, b;
    ColliderRecord* ra = nullptr;  // for the pair counts only; may be gone when the pair ends
    ColliderRecord* rb = nullptr;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  struct Placed {
    std::uint64_t cell;
    std::int32_t cx, cy;
    b2Vec2 center;
    float radius;
    ColliderRecord* rec;
  };
  void found(ColliderRecord& a, ColliderRecord& b);
  void buildGrid();
  void ringsAgainstRings(ContactRouter& router);
  void ringsAgainstFixtures(b2World& world, ContactRouter& router);

  std::vector<ColliderRecord*> rings_;
  std::vector<Placed> placed_;  // by grid cell
  float cell_ = 1, largest_ = 0;
  std::vector<Pair> previous_, current_;
};

}  // namespace engine::physics_backend
