#include "engine/physics/backend/sleep_pass.h"

#include <algorithm>

#include "engine/physics/backend/records.h"

namespace engine::physics_backend {
namespace {

// Box2D's b2_angularSleepTolerance (2 degrees a second).
constexpr float kAngularTolerance = 2.0f / 180.0f * b2_pi;

BodyRecord* bodyRecordOf(const b2Body* b) { return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

}  // namespace

int SleepPass::find(int i) {
  while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
  return i;
}

void SleepPass::join(const b2Body* a, const b2Body* b) {
  if (a->GetType() == b2_staticBody || b->GetType() == b2_staticBody) return;
  BodyRecord* ra = bodyRecordOf(a);
  BodyRecord* rb = bodyRecordOf(b);
  if (!ra || !rb || ra->sleepIndex < 0 || rb->sleepIndex < 0) return;
  int x = find(ra->sleepIndex), y = find(rb->sleepIndex);
  if (x != y) parent_[std::max(x, y)] = std::min(x, y);
}

void SleepPass::run(b2World& world, const std::vector<BodyRecord*>& bodies, float dt) {
  slept_ = 0;
  const float linear = kLinearTolerance * lengthScale * kLinearTolerance * lengthScale, angular = kAngularTolerance * kAngularTolerance;
  bool ready = false;
  members_.clear();
  for (BodyRecord* rec : bodies) {
    rec->sleepIndex = -1;
    const b2Body* b = rec->body;
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) {
      rec->slowTime = 0;
      continue;
    }
    const bool slow = b->GetLinearVelocity().LengthSquared() <= linear &&
                      b->GetAngularVelocity() * b->GetAngularVelocity() <= angular;
    // A moving kinematic body keeps what it touches awake, as in Box2D.
    rec->slowTime = slow && !(b->GetType() == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() > 0)
                        ? rec->slowTime + dt
                        : 0;
    ready = ready || rec->slowTime >= kTimeToSleep;
    rec->sleepIndex = static_cast<int>(members_.size());
    members_.push_back(rec);
  }
  if (!ready) return;
  parent_.resize(members_.size());
  for (std::size_t i = 0; i < parent_.size(); ++i) parent_[i] = static_cast<int>(i);
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    join(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
  }
  for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) join(j->GetBodyA(), j->GetBodyB());
  groupSlow_.assign(members_.size(), b2_maxFloat);
  for (std::size_t i = 0; i < members_.size(); ++i) {
    float& g = groupSlow_[find(static_cast<int>(i))];
    g = std::min(g, members_[i]->slowTime);
  }
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (groupSlow_[find(static_cast<int>(i))] < kTimeToSleep) continue;
    members_[i]->body->SetAwake(false);
    members_[i]->slowTime = 0;
    ++slept_;
  }
}

}  // namespace engine::physics_backend
