/*
 * Queries the world around the fixtures of enabled kinematic bodies, gathers the non-dynamic
 * colliders that truly overlap them, and compares that list with the one from the run before.
 * Pairs that are new go to the router with a freshly computed contact normal and points, and pairs
 * that are gone are reported as ended. The two lists persist between runs, so a start or an end
 * shows up only as a difference between successive calls.
 */
#include "engine/physics/backend/overlap_pass.h"

#include <algorithm>

#include "engine/physics/backend/contact_router.h"
#include "engine/physics/backend/pair_changes.h"
#include "engine/physics/backend/records.h"
#include "engine/physics/collider_2d.h"

namespace engine::physics_backend {
namespace {

// Contact manifold of two shapes, as Box2D's contact classes compute it. Returns false for pairs
// Box2D never collides (edge against edge).
bool collide(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb, b2Manifold& m) {
  using T = b2Shape::Type;
  T ta = a->GetType(), tb = b->GetType();
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  if (ta == T::e_circle && tb == T::e_circle) b2CollideCircles(&m, circle(a), xa, circle(b), xb);
  else if (ta == T::e_polygon && tb == T::e_circle) b2CollidePolygonAndCircle(&m, polygon(a), xa, circle(b), xb);
  else if (ta == T::e_polygon && tb == T::e_polygon) b2CollidePolygons(&m, polygon(a), xa, polygon(b), xb);
  else if (ta == T::e_edge && tb == T::e_circle) b2CollideEdgeAndCircle(&m, edge(a), xa, circle(b), xb);
  else if (ta == T::e_edge && tb == T::e_polygon) b2CollideEdgeAndPolygon(&m, edge(a), xa, polygon(b), xb);
  else return false;
  // True says only that a collision routine ran; the shapes may still be apart, so the caller also
  // checks `pointCount`. Mixed types are handled in one order only: circle against polygon gives
  // false, and the caller retries with the sides swapped.
  return true;
}

// Collects the colliders that overlap one fixture during a broad-phase query; `out` must be set
// before the query starts.
class Finder final : public b2QueryCallback {
 public:
  Finder(ColliderRecord& self, b2Fixture& fixture, ContactRouter& router) : self_(self), fixture_(fixture), router_(router) {}
  std::vector<ColliderRecord*>* out = nullptr;

  bool ReportFixture(b2Fixture* other) override {
    b2Body* ob = other->GetBody();
    b2Body* sb = fixture_.GetBody();
    // Dynamic bodies are left out because Box2D makes those contacts itself, and reporting them
    // here would double them. Returning true keeps the query going; false would end it at this
    // fixture.
    if (ob == sb || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) return true;
    ColliderRecord* r = recordOf(other);
    if (!r || !router_.pairAllowed(self_, *r)) return true;
    // The query compares only bounding boxes, which Box2D keeps enlarged, so the exact shape test
    // decides.
    if (b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, sb->GetTransform(), ob->GetTransform()))
      out->push_back(r);
    return true;
  }

 private:
  ColliderRecord& self_;
  b2Fixture& fixture_;
  ContactRouter& router_;
};

}  // namespace

void OverlapPass::run(b2World& world, const std::vector<BodyRecord*>& bodies, ContactRouter& router) {
  current_.clear();
  std::vector<ColliderRecord*> found;
  for (BodyRecord* br : bodies) {
    b2Body* body = br->body;
    if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (ColliderRecord* cr : br->colliders) {
      for (b2Fixture* f : cr->fixtures) {
        // The list is shared by all fixtures, so it is emptied before each query.
        found.clear();
        Finder finder(*cr, *f, router);
        finder.out = &found;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        world.QueryAABB(&finder, box);
        for (ColliderRecord* other : found) {
          Pair p{PairKey::of(cr->id, other->id), Ref<Collider2D>(cr->collider), Ref<Collider2D>(other->collider)};
          // Keeps `a` on the side that `key.low` names. Two kinematic bodies can find each other,
          // once from either side, and both finds must give the same pair for the repeat to be
          // dropped.
          if (p.key.low != cr->id) std::swap(p.a, p.b);
          current_.push_back(std::move(p));
        }
      }
    }
  }
  ApplyPairChanges(
      current_, previous_,
      [&](Pair& p) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        ColliderRecord* ra = a ? a->record() : nullptr;
        ColliderRecord* rb = b ? b->record() : nullptr;
        if (!ra || !rb || ra->fixtures.empty() || rb->fixtures.empty()) return;
        bool trigger = ra->trigger || rb->trigger;
        b2Transform xa = ra->body->body->GetTransform(), xb = rb->body->body->GetTransform();
        b2WorldManifold wm;
        // `wm` is filled only together with a nonzero `points`; for a trigger it stays unset and 0
        // is passed on.
        int points = 0;
        if (!trigger) {
          // Points of the first touching fixture pair.
          for (std::size_t ia = 0; ia < ra->fixtures.size() && points == 0; ++ia) {
            for (std::size_t ib = 0; ib < rb->fixtures.size() && points == 0; ++ib) {
              const b2Shape* sa = ra->fixtures[ia]->GetShape();
              const b2Shape* sb = rb->fixtures[ib]->GetShape();
              b2Manifold m;
              m.pointCount = 0;
              if (collide(sa, xa, sb, xb, m) && m.pointCount > 0) {
                wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
                points = m.pointCount;
              } else if (collide(sb, xb, sa, xa, m) && m.pointCount > 0) {
                wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
                // Box2D's normal points from the first shape to the second. With the sides swapped
                // it runs from b to a, so (-1, 0) becomes (1, 0) to keep the a-to-b direction.
                wm.normal = -wm.normal;
                points = m.pointCount;
              }
            }
          }
        }
        router.pairBegan(*ra, *rb, trigger, &wm, points);
      },
      [&](Pair& p) { router.pairEnded(p.key, p.a, p.b, false); }, [](Pair&, Pair&) {});
}

}  // namespace engine::physics_backend
