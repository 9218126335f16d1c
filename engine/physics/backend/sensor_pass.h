#pragma once
// Trigger circles on dynamic bodies (a liquid particle's sensing ring) kept out of Box2D: as
// fixtures each one made Box2D pair, test and keep contacts with every neighbour in its broad
// phase. This pass finds their overlaps itself before each step, ring against ring on a grid and
// Box2D's fixtures on layers the rings see against the same grid, with Box2D's pair rules (not the same body, at
// least one dynamic body, joints without collideConnected, the router's filter) and its sensor
// test (b2TestOverlap), and reports starts and ends through the router. A ring that leaves ends
// its pairs at once, as a destroyed fixture ends its contacts.
// Like Box2D's contacts between sleeping bodies, a pair whose two sides have not moved since the
// last run (asleep then and now, or static) keeps its state untested; the rings of such bodies
// sit in a grid kept from run to run. A side whose shape, filter or place changed otherwise is
// `touch`ed and tested again (backend only).
#include <cstdint>
#include <utility>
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
  // The record's fixtures, filter or static place changed: test its pairs at the next run even
  // if its body sleeps.
  void touch(ColliderRecord& rec);
  // A joint came or went: which bodies may touch changed.
  void rulesChanged() { changed_ = true; }
  void run(b2World& world, ContactRouter& router);

  std::size_t ringCount() const { return rings_.size(); }
  std::size_t pairCount() const { return previous_.size() - endedEarly_; }
  const std::vector<ColliderRecord*>& rings() const { return rings_; }

 private:
  struct Pair {
    PairKey key;
    Ref<Collider2D> a, b;
    ColliderRecord* ra = nullptr;
    ColliderRecord* rb = nullptr;
    bool ended = false;  // by `endPairsOf`: dropped at the next run
  };
  struct Found {
    PairKey key;
    ColliderRecord* ra;
    ColliderRecord* rb;
    bool operator<(const Found& o) const { return key < o.key; }
  };
  struct Placed {
    std::uint64_t cell;
    std::int32_t cx, cy;
    b2Vec2 center;
    float radius;
    ColliderRecord* rec;
  };
  // Rings sorted by cell, cells as wide as the largest ring's diameter, and where each cell's
  // run of rings lies (open addressing on the cell key).
  struct Grid {
    struct Slot {
      std::uint64_t cell;
      std::uint32_t begin, end;
    };
    std::vector<Placed> placed;
    std::vector<Slot> slots;
    std::uint64_t mask = 0;
    float cell = 1, largest = 0;
    void build();
    // The rings of one cell.
    std::pair<const Placed*, const Placed*> at(std::uint64_t cell) const;
    template <class Fn>
    void near(const b2AABB& box, Fn&& fn) const;
  };
  bool still(ColliderRecord& rec, const b2Body& body);
  void found(ColliderRecord& a, ColliderRecord& b);
  void ringsAgainstRings(ContactRouter& router);
  void ringsAgainstFixtures(b2World& world, ContactRouter& router);
  void merge(ContactRouter& router);
  static void pairUp(ColliderRecord& a, ColliderRecord& b);
  static void part(ColliderRecord& a, ColliderRecord& b);

  std::vector<ColliderRecord*> rings_;
  std::uint64_t run_ = 1;
  Grid moving_, resting_;
  std::uint64_t restingHash_ = 0;
  // Something changed the pair rules or a record since the last run; the records that run
  // looked at.
  bool changed_ = true;
  std::size_t visited_ = 0, lastVisited_ = 0;
  bool allStill_ = false;
  std::size_t endedEarly_ = 0;
  std::vector<std::size_t> ending_;
  std::vector<Found> found_;
  std::vector<Pair> previous_, next_;
};

}  // namespace engine::physics_backend
