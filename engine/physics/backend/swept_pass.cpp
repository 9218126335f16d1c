#include "engine/physics/backend/swept_pass.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_time_of_impact.h>

#include "engine/physics/backend/body_rules.h"
#include "engine/physics/backend/contact_router.h"
#include "engine/physics/backend/records.h"

namespace engine::physics_backend {
namespace {

bool overlaps(const b2AABB& box, b2Vec2 p, float margin) {
  return p.x + margin >= box.lowerBound.x && p.x - margin <= box.upperBound.x && p.y + margin >= box.lowerBound.y &&
         p.y - margin <= box.upperBound.y;
}

// The static and kinematic solid fixtures whose boxes a sweep's box touches, each once.
struct ObstacleQuery final : b2QueryCallback {
  const b2Body* self = nullptr;
  std::vector<b2Fixture*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (f->IsSensor() || f->GetBody() == self || f->GetBody()->GetType() == b2_dynamicBody) return true;
    if (std::find(out->begin(), out->end(), f) == out->end()) out->push_back(f);
    return true;
  }
};

b2Sweep sweepOf(const b2Body& b, b2Vec2 center0, float angle0) {
  b2Sweep s;
  s.localCenter = b.GetLocalCenter();
  s.c0 = center0;
  s.c = b.GetWorldCenter();
  s.a0 = angle0;
  s.a = b.GetAngle();
  s.alpha0 = 0;
  return s;
}

}  // namespace

// A body needs a sweep in a step where it can move so far that its centre ends deeper inside a
// static or kinematic shape than its own inner radius, or past the middle of the thinnest one:
// short of that the discrete solver pushes it back out through the face it came in by (near a
// corner, at worst over the corner it overhangs by half). So its reach is its inner radius plus the
// smaller of that radius and half the thinnest shape, against its travel: its speed, gravity's
// pull this step and its spin at its farthest point, plus the speed of a moving kinematic body
// near enough to meet it within the step (a sleeping body only by the latter).
bool SweptPass::choose(const std::vector<BodyRecord*>& bodies, const b2World& world, float dt, float thinnest) {
  fast_.clear();
  movers_.clear();
  stopped_ = 0;
  if (thinnest == b2_maxFloat) return false;
  for (const BodyRecord* rec : bodies) {
    b2Body* b = rec->body;
    if (b->GetType() != b2_kinematicBody || !b->IsAwake() || !b->IsEnabled() || !b->GetFixtureList()) continue;
    float speed = b->GetLinearVelocity().Length() + std::fabs(b->GetAngularVelocity()) * rec->outerRadius;
    if (speed == 0) continue;
    Mover m{b->GetFixtureList()->GetAABB(0), speed, {b, b->GetWorldCenter(), b->GetAngle()}};
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) m.box.Combine(f->GetAABB(i));
    movers_.push_back(m);
  }
  const float pull = world.GetGravity().Length() * dt;
  for (const BodyRecord* rec : bodies) {
    b2Body* b = rec->body;
    if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || rec->outerRadius == 0) continue;
    const bool awake = b->IsAwake();
    if (awake && b->IsBullet()) {
      fast_.clear();
      return true;
    }
    const float reach = rec->innerRadius + std::min(rec->innerRadius, thinnest);
    const float speed = awake ? b->GetLinearVelocity().Length() + std::fabs(b->GetGravityScale()) * pull +
                                    std::fabs(b->GetAngularVelocity()) * rec->outerRadius
                              : 0;
    bool fast = speed * dt >= reach;
    for (std::size_t i = 0; !fast && i < movers_.size(); ++i) {
      const float travel = (speed + movers_[i].speed) * dt;
      fast = travel >= reach && overlaps(movers_[i].box, b->GetPosition(), travel + rec->outerRadius);
    }
    if (fast) fast_.push_back({b, b->GetWorldCenter(), b->GetAngle()});
  }
  return false;
}

const SweptPass::Start* SweptPass::startOf(const b2Body* kinematic) const {
  for (const Mover& m : movers_)
    if (m.start.body == kinematic) return &m.start;
  return nullptr;
}

void SweptPass::resolve(ContactRouter& router) {
  for (const Start& s : fast_) sweep(s, router);
}

void SweptPass::sweep(const Start& s, ContactRouter& router) {
  b2Body* body = s.body;
  const b2Sweep sweepA = sweepOf(*body, s.center, s.angle);
  b2Transform from;
  sweepA.GetTransform(&from, 0);
  const b2Transform& to = body->GetTransform();
  b2AABB box;
  bool any = false;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a, b;
      f->GetShape()->ComputeAABB(&a, from, i);
      f->GetShape()->ComputeAABB(&b, to, i);
      a.Combine(b);
      if (any)
        box.Combine(a);
      else
        box = a;
      any = true;
    }
  }
  if (!any) return;
  found_.clear();
  ObstacleQuery query;
  query.self = body;
  query.out = &found_;
  body->GetWorld()->QueryAABB(&query, box);

  float best = 1;
  b2Sweep bestSweepB = sweepA;  // set with `best`
  for (b2Fixture* obstacle : found_) {
    b2Body* other = obstacle->GetBody();
    if (!bodiesCollide(body, other)) continue;
    const Start* k = startOf(other);
    const b2Sweep sweepB = k ? sweepOf(*other, k->center, k->angle) : sweepOf(*other, other->GetWorldCenter(), other->GetAngle());
    for (int i = 0; i < obstacle->GetShape()->GetChildCount(); ++i) {
      if (!b2TestOverlap(box, obstacle->GetAABB(i))) continue;
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor() || !router.ShouldCollide(f, obstacle)) continue;
        for (int j = 0; j < f->GetShape()->GetChildCount(); ++j) {
          b2TOIInput in;
          in.proxyA.Set(f->GetShape(), j);
          in.proxyB.Set(obstacle->GetShape(), i);
          in.sweepA = sweepA;
          in.sweepB = sweepB;
          in.tMax = 1;
          b2TOIOutput out;
          b2TimeOfImpact(&out, &in);
          // Touching at the start: the step's contact had it already.
          if (out.state == b2TOIOutput::e_touching && out.t > 0 && out.t < best) {
            best = out.t;
            bestSweepB = sweepB;
          }
        }
      }
    }
  }
  if (best >= 1) return;
  // Where it first touches, then carried with the obstacle through the rest of the step.
  b2Transform at, obstacleAt, obstacleEnd;
  sweepA.GetTransform(&at, best);
  bestSweepB.GetTransform(&obstacleAt, best);
  bestSweepB.GetTransform(&obstacleEnd, 1);
  const float angle = sweepA.a0 + best * (sweepA.a - sweepA.a0) + (1 - best) * (bestSweepB.a - bestSweepB.a0);
  body->SetTransform(b2Mul(obstacleEnd, b2MulT(obstacleAt, at.p)), angle);
  body->SetAwake(true);
  ++stopped_;
}

}  // namespace engine::physics_backend
