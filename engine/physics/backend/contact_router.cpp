/*
 * Turns raw contact begins and ends into enter and exit events per collider pair, then calls the
 * components on both sides. Box2D's callbacks and the overlap pass meet in began and pairEnded,
 * which adjust the pair's count and queue an event when it leaves or returns to zero. A pair that
 * stops during a rebuild waits in limbo until settleLimbo, which has to run before dispatch for
 * its exit to go out in that dispatch. Component callbacks run only inside dispatch, and can
 * destroy either side, so liveness is tested again after them.
 */
#include "engine/physics/backend/contact_router.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/backend/records.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_backend {
namespace {

// Rounds of events raised by callbacks that one dispatch follows up before leaving the rest for
// the next step (callbacks that keep toggling colliders would otherwise never end).
constexpr int kMaxDispatchRounds = 8;

// A pending destroy on any ancestor counts, as the object goes down with it.
bool goingAway(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->destroyPending()) return true;
  return false;
}

// A side takes part in an event while its collider is in the world on a live, active object that
// is not about to be destroyed.
bool receivable(const Collider2D& c) {
  if (!c.alive() || !c.record()) return false;
  const GameObject& o = c.gameObject();
  return o.alive() && o.activeInHierarchy() && !goingAway(o);
}

GameObject* bodyObjectOf(const Collider2D& c) {
  ColliderRecord* r = c.record();
  if (!r || !r->body || !r->body->rigidbody) return nullptr;
  return r->body->object;
}

}  // namespace

bool ContactRouter::pairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
  if (!settings_.layersCollide(a.layer, b.layer)) return false;
  // The flags spare most pairs the set lookup. An ignored pair takes effect only if at least one
  // of its records has hasIgnores set.
  if ((a.hasIgnores || b.hasIgnores) && ignored(a.id, b.id)) return false;
  return true;
}

bool ContactRouter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  ColliderRecord* a = recordOf(fa);
  ColliderRecord* b = recordOf(fb);
  return a && b && a != b && pairAllowed(*a, *b);
}

void ContactRouter::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderRecord* a = recordOf(fa);
  ColliderRecord* b = recordOf(fb);
  if (!a || !b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  b2WorldManifold wm;
  int points = 0;
  // Box2D computes no manifold for sensor contacts, so there are no points or normal to read.
  if (!trigger) {
    contact->GetWorldManifold(&wm);
    points = contact->GetManifold()->pointCount;
  }
  began(*a, *b, trigger, trigger ? nullptr : &wm, points, fa->GetBody()->GetLinearVelocity(),
        fb->GetBody()->GetLinearVelocity());
}

void ContactRouter::EndContact(b2Contact* contact) {
  ++touchesEnded_;
  ColliderRecord* a = recordOf(contact->GetFixtureA());
  ColliderRecord* b = recordOf(contact->GetFixtureB());
  if (a && b) ended(*a, *b);
}

void ContactRouter::began(ColliderRecord& a, ColliderRecord& b, bool trigger, const b2WorldManifold* wm, int points,
                          b2Vec2 velA, b2Vec2 velB) {
  PairKey key = PairKey::of(a.id, b.id);
  PairState& s = pairs_.findOrInsert(key);
  // Only the first contact makes an enter. Two fixtures of one collider landing on a floor count
  // 1, then 2, and leave as 1, then 0: one enter, one exit.
  if (++s.touching != 1) return;
  if (s.limbo) {  // touching again after a rebuild: nothing to report
    // The entry in limbo_ stays behind; settleLimbo skips it because the flag is clear.
    s.limbo = false;
    return;
  }
  s.trigger = trigger;
  ContactEvent& e = queue_.emplace_back();
  e.type = ContactEvent::Type::Enter;
  e.trigger = trigger;
  e.key = key;
  e.a = Ref<Collider2D>(a.collider);
  e.b = Ref<Collider2D>(b.collider);
  if (wm) {
    e.pointCount = std::min(points, 2);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm->points[i];
    e.normal = wm->normal;
    e.velocityA = velA;
    e.velocityB = velB;
  }
}

void ContactRouter::ended(ColliderRecord& a, ColliderRecord& b) {
  pairEnded(PairKey::of(a.id, b.id), Ref<Collider2D>(a.collider), Ref<Collider2D>(b.collider),
            a.rebuilding || b.rebuilding);
}

void ContactRouter::pairBegan(ColliderRecord& a, ColliderRecord& b, bool trigger, const b2WorldManifold* manifold,
                              int points) {
  b2Vec2 va = a.body && a.body->body ? a.body->body->GetLinearVelocity() : b2Vec2(0, 0);
  b2Vec2 vb = b.body && b.body->body ? b.body->body->GetLinearVelocity() : b2Vec2(0, 0);
  // Without points the manifold is withheld, so the event keeps its zero normal and velocities.
  began(a, b, trigger, points > 0 ? manifold : nullptr, points, va, vb);
}

void ContactRouter::pairEnded(PairKey key, const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool rebuilding) {
  PairState* s = pairs_.find(key);
  // An end without a counted begin is dropped, which keeps the count from going negative.
  if (!s || s->touching <= 0) return;
  if (--s->touching != 0) return;
  if (rebuilding) {
    if (!s->limbo) {
      // The exit is held back because the rebuilt fixtures may touch again in the next step. If
      // they do, began clears the flag and game code notices nothing.
      s->limbo = true;
      limbo_.push_back({key, a, b});
    }
    return;
  }
  ContactEvent& e = queue_.emplace_back();
  e.type = ContactEvent::Type::Exit;
  e.trigger = s->trigger;
  e.key = key;
  e.a = a;
  e.b = b;
}

void ContactRouter::settleLimbo() {
  for (Limbo& l : limbo_) {
    PairState* s = pairs_.find(l.key);
    // A pair that stopped, resumed and stopped again is listed twice. The first entry settles it
    // and the second is skipped here.
    if (!s || !s->limbo) continue;
    s->limbo = false;
    if (s->touching != 0) continue;
    ContactEvent& e = queue_.emplace_back();
    e.type = ContactEvent::Type::Exit;
    e.trigger = s->trigger;
    e.key = l.key;
    e.a = l.a;
    e.b = l.b;
  }
  limbo_.clear();
}

void ContactRouter::dispatch() {
  for (int round = 0; round < kMaxDispatchRounds && !queue_.empty(); ++round) {
    // Callbacks that raise events append to queue_ while batch_ is being walked, so the loop's
    // references stay valid. Those events form the next round.
    batch_.swap(queue_);
    for (const ContactEvent& e : batch_) deliver(e);
    batch_.clear();
  }
}

void ContactRouter::deliver(const ContactEvent& e) {
  PairState* s = pairs_.find(e.key);
  if (!s) return;
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (e.type == ContactEvent::Type::Enter) {
    // Returning before reported is set also silences the matching exit, so components do not get
    // an exit for an enter that was not delivered.
    if (!a || !b || !receivable(*a) || !receivable(*b)) return;
    s->reported = true;
    // The table may change under the callbacks (bodies removed); `s` is not used past here.
    sendSide(*a, *b, e, true);
    if (b->alive() && a->alive() && receivable(*b)) sendSide(*b, *a, e, false);
    return;
  }
  // Copied out first, because the erase below invalidates s.
  bool reported = s->reported;
  s->reported = false;
  // The state stays while the pair touches or is in limbo. If it parted and met again before
  // dispatch, Exit and Enter are both queued with a count of 1, and the Enter still needs this
  // entry.
  if (s->touching == 0 && !s->limbo) pairs_.erase(e.key);
  if (!reported || !a || !b) return;
  if (receivable(*a)) sendSide(*a, *b, e, true);
  if (a->alive() && b->alive() && receivable(*b)) sendSide(*b, *a, e, false);
}

void ContactRouter::sendSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
  Collision2D collision;
  const Collision2D* c = nullptr;
  if (!e.trigger) {
    collision.other = &other;
    collision.own = &self;
    if (e.type == ContactEvent::Type::Enter) {
      // Box2D's normal points from A to B; ours from the other side toward this one.
      b2Vec2 n = selfIsA ? -e.normal : e.normal;
      b2Vec2 vSelf = selfIsA ? e.velocityA : e.velocityB;
      b2Vec2 vOther = selfIsA ? e.velocityB : e.velocityA;
      // The other side's velocity as seen from this one: a box falling at -5 onto a still floor
      // gets +5, the floor -5.
      collision.relativeVelocity = scale_.fromB2(vOther - vSelf);
      collision.contactCount = e.pointCount;
      for (int i = 0; i < e.pointCount; ++i) collision.contacts[i] = {scale_.fromB2(e.points[i]), fromB2Direction(n)};
    }
    c = &collision;
  }
  GameObject* bodyObject = bodyObjectOf(self);
  GameObject& own = self.gameObject();
  // The body's object is told too when the collider sits on a different one, and skipped when they
  // are the same so it is not called twice. It is held as a Ref because callbacks on the first
  // object may destroy it.
  Ref<GameObject> second(bodyObject && bodyObject != &own ? bodyObject : nullptr);
  sendTo(own, self, other, e, c);
  if (GameObject* b = second.get(); b && self.alive() && other.alive()) sendTo(*b, self, other, e, c);
}

void ContactRouter::sendTo(GameObject& receiver, Collider2D& self, Collider2D& other, const ContactEvent& e,
                           const Collision2D* collision) {
  if (!receiver.alive() || !receiver.activeInHierarchy() || goingAway(receiver)) return;
  bool enter = e.type == ContactEvent::Type::Enter;
  const auto& list = receiver.components();
  // Walked by index, since a callback may add or remove components and invalidate iterators.
  for (std::size_t i = 0; i < list.size();) {
    Component* c = list[i].get();
    // Disabled components are called too, so that a contact can switch one back on.
    if (c->alive() && c->awoken()) {
      try {
        if (collision)
          enter ? c->onCollisionEnter2D(*collision) : c->onCollisionExit2D(*collision);
        else
          enter ? c->onTriggerEnter2D(other) : c->onTriggerExit2D(other);
      } catch (const std::exception& ex) {
        log::error("{} on {}: {}", c->typeName(), receiver.name(), ex.what());
      }
    }
    // An earlier callback may have destroyed or switched off a side: later ones are not told.
    if (!receiver.alive() || !receiver.activeInHierarchy() || goingAway(receiver) || !other.alive() || !self.alive())
      return;
    if (i < list.size() && list[i].get() == c) {
      ++i;
      continue;
    }
    // The list changed under the callback: carry on after wherever `c` is now.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    // If c moved from index 1 to 0 because an earlier component went, the walk resumes at 1. If c
    // itself is gone, i stays, as its successor has taken that slot.
    i = it == list.end() ? i : static_cast<std::size_t>(it - list.begin()) + 1;
  }
}

void ContactRouter::setIgnored(std::uint64_t a, std::uint64_t b, bool ignore) {
  PairKey k = PairKey::of(a, b);
  if (ignore) {
    // Only a newly inserted pair raises the counts, so ignoring the same pair twice is undone by a
    // single removal.
    if (ignores_.insert(k).second) {
      ++ignoreCounts_[a];
      ++ignoreCounts_[b];
    }
  } else if (ignores_.erase(k)) {
    for (auto id : {a, b})
      if (--ignoreCounts_[id] <= 0) ignoreCounts_.erase(id);
  }
}

bool ContactRouter::ignored(std::uint64_t a, std::uint64_t b) const { return ignores_.count(PairKey::of(a, b)) != 0; }

bool ContactRouter::hasIgnores(std::uint64_t id) const { return ignoreCounts_.count(id) != 0; }

void ContactRouter::forget(std::uint64_t id) {
  for (auto it = ignores_.begin(); it != ignores_.end();) {
    if (it->low == id || it->high == id) {
      std::uint64_t other = it->low == id ? it->high : it->low;
      // The partner's count drops with each pair removed, so hasIgnores turns false for it once
      // its last pair is gone. The forgotten id's own count is erased whole after the loop.
      if (--ignoreCounts_[other] <= 0) ignoreCounts_.erase(other);
      it = ignores_.erase(it);
    } else {
      ++it;
    }
  }
  ignoreCounts_.erase(id);
}

}  // namespace engine::physics_backend
