#pragma once
// Box2D's contact filter and listener for the world (backend only). The filter applies the
// project's layer matrix and the ignored collider pairs. Begins and ends, from Box2D's step and
// from the own overlap pass, are counted per collider pair and buffered; `dispatch` then calls the
// components of both sides after the step.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/backend/contact_pair_table.h"

namespace engine {
class Collider2D;
class GameObject;
struct Collision2D;
}  // namespace engine

namespace engine::physics_backend {

struct ColliderRecord;

struct ContactEvent {
  enum class Type : std::uint8_t { Enter, Exit };
  Type type = Type::Enter;
  bool trigger = false;
  PairKey key;
  Ref<Collider2D> a, b;
  // Solid enters only: points, the normal from a toward b, and both bodies' velocities.
  b2Vec2 points[2];
  int pointCount = 0;
  b2Vec2 normal{0, 0};
  b2Vec2 velocityA{0, 0}, velocityB{0, 0};
};

class ContactRouter final : public b2ContactFilter, public b2ContactListener {
 public:
  ContactRouter(const ProjectSettings& settings, Scale scale) : settings_(settings), scale_(scale) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Pairs found by the own overlap pass (no Box2D contact exists for them).
  void pairBegan(ColliderRecord& a, ColliderRecord& b, bool trigger, const b2WorldManifold* manifold, int points);
  void pairEnded(PairKey key, const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool rebuilding);
  // Pairs that stopped touching during a rebuild and did not resume in the step after it.
  void settleLimbo();

  // Delivers the buffered events; events raised meanwhile (bodies removed by a callback) follow
  // in the same call.
  void dispatch();
  std::size_t pendingEvents() const { return queue_.size(); }

  bool layersCollide(int a, int b) const { return settings_.layersCollide(a, b); }
  void setIgnored(std::uint64_t a, std::uint64_t b, bool ignore);
  bool ignored(std::uint64_t a, std::uint64_t b) const;
  bool hasIgnores(std::uint64_t id) const;
  void forget(std::uint64_t id);

  // True when the pair may touch by the filter (layers, ignores).
  bool pairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;

  // Box2D contacts that stopped touching (or went while touching), ever.
  std::uint64_t touchesEnded() const { return touchesEnded_; }

 private:
  std::uint64_t touchesEnded_ = 0;
  void began(ColliderRecord& a, ColliderRecord& b, bool trigger, const b2WorldManifold* wm, int points,
             b2Vec2 velA, b2Vec2 velB);
  void ended(ColliderRecord& a, ColliderRecord& b);
  void deliver(const ContactEvent& e);
  void sendSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA);
  void sendTo(GameObject& receiver, Collider2D& self, Collider2D& other, const ContactEvent& e,
              const Collision2D* collision);

  const ProjectSettings& settings_;
  const Scale scale_;  // events keep Box2D's values; callbacks get engine ones
  ContactPairTable pairs_;
  std::vector<ContactEvent> queue_, batch_;
  struct Limbo {
    PairKey key;
    Ref<Collider2D> a, b;
  };
  std::vector<Limbo> limbo_;
  std::set<PairKey> ignores_;
  std::unordered_map<std::uint64_t, int> ignoreCounts_;
};

}  // namespace engine::physics_backend
