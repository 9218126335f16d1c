// Queries of WorldImpl: casts and overlaps over Box2D's broad phase, with our layer and trigger
// rules and a creation-order tie-break so results never depend on the tree's layout.
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "engine/core/game_object.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/backend/world_impl.h"
#include "engine/physics/collider_2d.h"

namespace engine::physics_backend {
namespace {

// Length used for casts of unbounded distance.
constexpr float kUnboundedLength = 1e5f;

// Adapts a callable to Box2D's callback interface. Returning true from ReportFixture keeps the
// tree search going, so one match never hides the others. The callable is held by reference and
// must outlive the adapter, which holds in query(), where both live on the same stack frame.
template <class Fn>
class QueryFn final : public b2QueryCallback {
 public:
  explicit QueryFn(Fn& fn) : fn_(fn) {}
  bool ReportFixture(b2Fixture* f) override {
    fn_(f);
    return true;
  }

 private:
  Fn& fn_;
};

// The tree compares enlarged bounding boxes and reports in no useful order, so a reported fixture
// is only a candidate. Callers do the exact shape test and settle the order themselves.
template <class Fn>
void query(b2World& w, const b2AABB& box, Fn fn) {
  QueryFn<Fn> cb(fn);
  w.QueryAABB(&cb, box);
}

b2AABB boxAround(b2Vec2 c, float r) {
  b2AABB b;
  b.lowerBound = c - b2Vec2(r, r);
  b.upperBound = c + b2Vec2(r, r);
  return b;
}

// Sorting by id makes the result independent of the tree's order and puts repeated records side by
// side, which std::unique needs. A collider hit through three fixtures is thus left in the list
// once.
void sortById(std::vector<ColliderRecord*>& v) {
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->id < b->id; });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

void toRefs(const std::vector<ColliderRecord*>& in, std::vector<Ref<Collider2D>>& out) {
  out.clear();
  out.reserve(in.size());
  for (ColliderRecord* r : in) out.emplace_back(r->collider);
}

}  // namespace

// A fixture without a record is skipped before its collider is read. The trigger rule is applied
// before the layer test.
bool WorldImpl::acceptsForQuery(const b2Fixture& f, LayerMask mask) const {
  ColliderRecord* r = recordOf(&f);
  if (!r) return false;
  if (f.IsSensor() && !queriesHitTriggers) return false;
  return mask.contains(r->collider->gameObject().layer());
}

// Rings are circles tested by hand beside the tree query, so a disabled body has to be excluded
// explicitly here. They count as triggers, hence the queriesHitTriggers condition. The record must
// have a live body, as it is dereferenced unchecked.
bool WorldImpl::ringForQuery(const ColliderRecord& r, LayerMask mask) const {
  return queriesHitTriggers && r.body->body->IsEnabled() && mask.contains(r.collider->gameObject().layer());
}

// Among all colliders containing the point, the one with the smallest id wins, whether it was
// found through a fixture or a ring. Only collider and point are filled in; the other fields of
// the hit keep their defaults.
RaycastHit2D WorldImpl::pointCast(Vec2 point, LayerMask mask) {
  sync();
  b2Vec2 p = scale_.toB2(point);
  ColliderRecord* best = nullptr;
  query(world_, boxAround(p, b2_linearSlop), [&](b2Fixture* f) {
    if (!acceptsForQuery(*f, mask) || !f->TestPoint(p)) return;
    ColliderRecord* r = recordOf(f);
    if (!best || r->id < best->id) best = r;
  });
  for (ColliderRecord* r : sensors_.rings())
    if (ringForQuery(*r, mask) && r->sensedShape.TestPoint(r->body->body->GetTransform(), p) && (!best || r->id < best->id))
      best = r;
  RaycastHit2D hit;
  if (best) {
    hit.collider = Ref<Collider2D>(best->collider);
    hit.point = point;
  }
  return hit;
}

RaycastHit2D WorldImpl::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  float len = direction.length();
  // The negated comparisons also catch NaN. With no usable length or direction the ray shrinks to
  // a point test at the origin, and dividing by len below cannot hit zero.
  if (!(distance > 0) || !(len > 1e-9f)) return pointCast(origin, mask);
  Vec2 dir = direction / len;
  // A ray starting inside a solid shape gets no hit on it from Box2D's ray cast, so this case is
  // settled first. The hit then lies at the origin, with a normal facing back along the ray.
  RaycastHit2D inside = pointCast(origin, mask);  // syncs
  if (inside) {
    inside.normal = -dir;
    return inside;
  }
  float castLength = std::isinf(distance) ? kUnboundedLength : distance;
  struct Callback final : b2RayCastCallback {
    WorldImpl* self;
    LayerMask mask;
    ColliderRecord* best = nullptr;
    // Real fractions lie in 0 to 1, so 2 makes the first accepted hit win. It also means best is
    // set before a tie can read its id, here and in the ring loop.
    float bestFraction = 2;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      // Box2D takes -1 as "ignore this fixture and go on" without shortening the ray.
      if (!self->acceptsForQuery(*f, mask)) return -1;
      ColliderRecord* r = recordOf(f);
      if (fraction < bestFraction || (fraction == bestFraction && r->id < best->id)) {
        best = r;
        bestFraction = fraction;
        point = p;
        normal = n;
      }
      // Returning the fraction clips the ray at this hit, so farther fixtures drop out while
      // nearer ones can still be reported.
      return fraction;
    }
  } cb;
  cb.self = this;
  cb.mask = mask;
  b2Vec2 p1 = scale_.toB2(origin), p2 = scale_.toB2(origin + dir * castLength);
  world_.RayCast(&cb, p1, p2);
  for (ColliderRecord* r : sensors_.rings()) {
    if (!ringForQuery(*r, mask)) continue;
    // Each ring is tested against the full segment, not the clipped one, so its fraction compares
    // directly with the best fixture hit under the same id tie-break.
    b2RayCastInput in{p1, p2, 1};
    b2RayCastOutput o;
    if (!r->sensedShape.RayCast(&o, in, r->body->body->GetTransform(), 0)) continue;
    if (o.fraction < cb.bestFraction || (o.fraction == cb.bestFraction && r->id < cb.best->id)) {
      cb.best = r;
      cb.bestFraction = o.fraction;
      cb.point = p1 + o.fraction * (p2 - p1);
      cb.normal = o.normal;
    }
  }
  RaycastHit2D hit;
  if (cb.best) {
    hit.collider = Ref<Collider2D>(cb.best->collider);
    hit.point = scale_.fromB2(cb.point);
    hit.normal = fromB2Direction(cb.normal);
    // The fraction is relative to the length actually cast. With distance 20 and a hit halfway,
    // this gives distance 10 and fraction 0.5; for an infinite distance a fraction of 0.25 gives
    // 25000, and the reported fraction is 0.
    hit.distance = cb.bestFraction * castLength;
    hit.fraction = std::isinf(distance) ? 0 : hit.distance / distance;
  }
  return hit;
}

int WorldImpl::circleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask mask) {
  sync();
  castScratch_.clear();
  float len = direction.length();
  // Without a usable direction both dir and travel are zero, and the cast becomes an overlap test
  // at the origin.
  b2Vec2 dir = len > 1e-9f ? toB2Direction(direction / len) : b2Vec2(0, 0);
  float travel = len > 1e-9f && distance > 0 ? (std::isinf(distance) ? kUnboundedLength : distance) : 0;
  const float travelB2 = scale_.toB2(travel);
  radius = std::max(radius, 0.f);
  b2CircleShape circle;
  circle.m_radius = std::max(scale_.toB2(radius), b2_linearSlop * 0.5f);
  b2Transform start(scale_.toB2(origin), b2Rot(0));
  // Covers the whole sweep by joining the boxes at both ends. Radius 1 moved 10 along x from the
  // origin gives x from -1 to 11 and y from -1 to 1, in Box2D units.
  b2AABB box = boxAround(start.p, circle.m_radius);
  box.Combine(boxAround(start.p + travelB2 * dir, circle.m_radius));
  auto cast = [&](ColliderRecord* r, const b2Shape* shape, const b2Transform& xf) {
    // Shapes touched at the start get fraction 0, so they sort ahead of hits farther along. They
    // have no surface hit to report, so the circle's centre and the reversed direction stand in.
    if (b2TestOverlap(&circle, 0, shape, 0, start, xf)) {
      castScratch_.push_back({0, r->id, r, start.p, -dir});
      return;
    }
    if (travel <= 0) return;
    b2ShapeCastInput in;
    // The fixture is the fixed shape A and the circle the moving shape B, so lambda is the
    // fraction of the circle's travel.
    in.proxyA.Set(shape, 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = travelB2 * dir;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) castScratch_.push_back({out.lambda, r->id, r, out.point, out.normal});
  };
  query(world_, box, [&](b2Fixture* f) {
    if (acceptsForQuery(*f, mask)) cast(recordOf(f), f->GetShape(), f->GetBody()->GetTransform());
  });
  for (ColliderRecord* r : sensors_.rings())
    if (ringForQuery(*r, mask)) cast(r, &r->sensedShape, r->body->body->GetTransform());
  // One hit per collider (its nearest fixture), then nearest first, ties by creation.
  std::sort(castScratch_.begin(), castScratch_.end(),
            [](const CastHit& a, const CastHit& b) { return a.id != b.id ? a.id < b.id : a.fraction < b.fraction; });
  // Within one id the smallest fraction comes first, and unique keeps the first. Hits (3, 0.6),
  // (1, 0.5), (3, 0.2) become (1, 0.5), (3, 0.2), and the next sort puts collider 3 in front.
  castScratch_.erase(std::unique(castScratch_.begin(), castScratch_.end(),
                                 [](const CastHit& a, const CastHit& b) { return a.id == b.id; }),
                     castScratch_.end());
  std::sort(castScratch_.begin(), castScratch_.end(), [](const CastHit& a, const CastHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.id < b.id;
  });
  // Cutting to the caller's span after sorting keeps the nearest hits. Entries past the returned
  // count are left untouched.
  std::size_t n = std::min(castScratch_.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) {
    const CastHit& h = castScratch_[i];
    RaycastHit2D& out = results[i];
    out.collider = Ref<Collider2D>(h.rec->collider);
    out.point = scale_.fromB2(h.point);
    out.normal = fromB2Direction(h.normal);
    out.distance = h.fraction * travel;
    out.fraction = std::isinf(distance) ? 0 : h.fraction;
  }
  return static_cast<int>(n);
}

int WorldImpl::overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Ref<Collider2D>>& out) {
  sync();
  overlapScratch_.clear();
  b2CircleShape circle;
  // The lower limit gives a zero or negative radius a tiny circle, so the call then acts almost as
  // a point test.
  circle.m_radius = std::max(scale_.toB2(radius), b2_linearSlop * 0.5f);
  b2Transform xf(scale_.toB2(center), b2Rot(0));
  query(world_, boxAround(xf.p, circle.m_radius), [&](b2Fixture* f) {
    if (acceptsForQuery(*f, mask) && b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
      overlapScratch_.push_back(recordOf(f));
  });
  for (ColliderRecord* r : sensors_.rings())
    if (ringForQuery(*r, mask) && b2TestOverlap(&circle, 0, &r->sensedShape, 0, xf, r->body->body->GetTransform()))
      overlapScratch_.push_back(r);
  sortById(overlapScratch_);
  toRefs(overlapScratch_, out);
  return static_cast<int>(out.size());
}

// Trigger and layer rules come from the filter alone; queriesHitTriggers plays no part. The output
// is cleared before the early return, so a collider without a record or body yields an empty list,
// not stale entries.
int WorldImpl::overlapCollider(const Collider2D& c, const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& out) {
  sync();
  overlapScratch_.clear();
  out.clear();
  ColliderRecord* self = c.record();
  if (!self || !self->body) return 0;
  // Runs once for each shape of the collider, so the same neighbour may be collected repeatedly;
  // sortById removes the repeats afterwards.
  auto against = [&](const b2Shape* mine, const b2Transform& xf) {
    b2AABB box;
    mine->ComputeAABB(&box, xf, 0);
    query(world_, box, [&](b2Fixture* f) {
      ColliderRecord* r = recordOf(f);
      if (!r || r == self || !filter.accepts(r->collider->gameObject().layer(), f->IsSensor())) return;
      if (b2TestOverlap(mine, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) overlapScratch_.push_back(r);
    });
    for (ColliderRecord* r : sensors_.rings()) {
      // ringForQuery would bring in queriesHitTriggers, so the enabled check is repeated here and
      // the ring is passed to the filter as a trigger.
      if (r == self || !r->body->body->IsEnabled() || !filter.accepts(r->collider->gameObject().layer(), true)) continue;
      if (b2TestOverlap(mine, 0, &r->sensedShape, 0, xf, r->body->body->GetTransform())) overlapScratch_.push_back(r);
    }
  };
  for (b2Fixture* mine : self->fixtures) against(mine->GetShape(), mine->GetBody()->GetTransform());
  if (self->sensed) against(&self->sensedShape, self->body->body->GetTransform());
  sortById(overlapScratch_);
  toRefs(overlapScratch_, out);
  return static_cast<int>(out.size());
}

// Reads body transforms as they stand, without calling sync(). When nothing contributes, both
// outputs are set to zero and the result is false.
bool WorldImpl::colliderBounds(const ColliderRecord& rec, Vec2& center, Vec2& extents) const {
  bool any = false;
  b2Vec2 lo{0, 0}, hi{0, 0};
  // The flag makes the first point replace the zero start values; otherwise the world origin would
  // be drawn into each box. Points at x 2 and 6 with r 0 give centre 4 and half extent 2.
  auto add = [&](b2Vec2 p, float r) {
    b2Vec2 a = p - b2Vec2(r, r), b = p + b2Vec2(r, r);
    lo = any ? b2Min(lo, a) : a;
    hi = any ? b2Max(hi, b) : b;
    any = true;
  };
  if (rec.sensed) add(b2Mul(rec.body->body->GetTransform(), rec.sensedShape.m_p), rec.sensedShape.m_radius);
  for (b2Fixture* f : rec.fixtures) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        add(b2Mul(xf, c->m_p), c->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        auto* p = static_cast<const b2PolygonShape*>(s);
        for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
        break;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        add(b2Mul(xf, e->m_vertex1), 0);
        add(b2Mul(xf, e->m_vertex2), 0);
        break;
      }
      default: break;
    }
  }
  center = scale_.fromB2(0.5f * (lo + hi));
  extents = scale_.fromB2(0.5f * (hi - lo));
  return any;
}

// Does not sync either. Edge shapes have no interior, and Box2D's TestPoint is false for them, so
// a collider made only of edges contains no point.
bool WorldImpl::colliderContains(const ColliderRecord& rec, Vec2 point) const {
  const b2Vec2 p = scale_.toB2(point);
  if (rec.sensed && rec.sensedShape.TestPoint(rec.body->body->GetTransform(), p)) return true;
  for (b2Fixture* f : rec.fixtures)
    if (f->TestPoint(p)) return true;
  return false;
}

Vec2 WorldImpl::gravity() const { return scale_.fromB2(world_.GetGravity()); }

void WorldImpl::setGravity(Vec2 g) { world_.SetGravity(scale_.toB2(g)); }

int WorldImpl::worldJointCount() const { return world_.GetJointCount(); }

// Box2D's list also holds contacts whose bounding boxes alone overlap, hence the IsTouching check.
// Pairs kept by the sensor pass are added on top.
int WorldImpl::touchingContactCount() const {
  int n = 0;
  for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++n;
  return n + static_cast<int>(sensors_.pairCount());
}

}  // namespace engine::physics_backend
