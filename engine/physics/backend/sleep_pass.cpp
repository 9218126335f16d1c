#include "engine/physics/backend/sleep_pass.h"

#include <algorithm>

#include "engine/physics/backend/records.h"

namespace engine::physics_backend {
namespace {

// Box2D's b2_angularSleepTolerance (2 degrees a second).
constexpr float kAngularTolerance = 2.0f / 180.0f * b2_pi;

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

BodyRecord* bodyRecordOf(const b2Body* b) { return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

}  // namespace

int SleepPass::find(int i) {
  while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
  return i;
}

void SleepPass::meet(int i, const b2Body* other) {
  // Static and sleeping bodies do not join a group, as in Box2D's islands.
  if (other->GetType() == b2_staticBody || !other->IsAwake() || !other->IsEnabled()) return;
  const BodyRecord* r = bodyRecordOf(other);
  if (!r) return;
  if (r->sleepIndex < 0) {
    // An awake body that is not ready keeps the whole group awake.
    blocked_[i] = 1;
    return;
  }
  int x = find(i), y = find(r->sleepIndex);
  if (x != y) parent_[std::max(x, y)] = std::min(x, y);
}

void SleepPass::run(const std::vector<BodyRecord*>& bodies, float dt, std::uint64_t touchesEnded) {
  slept_ = 0;
  const float linear = kLinearTolerance * lengthScale * kLinearTolerance * lengthScale,
              angular = kAngularTolerance * kAngularTolerance;
  ready_.clear();
  bool crossed = false;
  std::uint64_t awakeHash = 0;
  for (BodyRecord* rec : bodies) {
    rec->sleepIndex = -1;
    const b2Body* b = rec->body;
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) {
      rec->slowTime = 0;
      continue;
    }
    awakeHash += mix(reinterpret_cast<std::uintptr_t>(rec));
    const float before = rec->slowTime;
    const bool slow = b->GetLinearVelocity().LengthSquared() <= linear &&
                      b->GetAngularVelocity() * b->GetAngularVelocity() <= angular;
    // A moving kinematic body keeps what it touches awake, as in Box2D.
    rec->slowTime = slow && !(b->GetType() == b2_kinematicBody && b->GetLinearVelocity().LengthSquared() > 0)
                        ? rec->slowTime + dt
                        : 0;
    if (rec->slowTime < kTimeToSleep) continue;
    crossed = crossed || before < kTimeToSleep;
    rec->sleepIndex = static_cast<int>(ready_.size());
    ready_.push_back(rec);
  }
  const bool mayChange = changed_ || crossed || awakeHash != awakeHash_ || touchesEnded != touchesEnded_;
  changed_ = false;
  awakeHash_ = awakeHash;
  touchesEnded_ = touchesEnded;
  if (ready_.empty() || !mayChange) return;
  // Groups of ready bodies joined by touching solid contacts and joints; a group that touches an
  // awake body which is not ready would be part of a larger group that cannot sleep yet.
  const int n = static_cast<int>(ready_.size());
  parent_.resize(n);
  for (int i = 0; i < n; ++i) parent_[i] = i;
  blocked_.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    b2Body* b = ready_[i]->body;
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
      const b2Contact* c = e->contact;
      if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      meet(i, e->other);
    }
    for (b2JointEdge* j = b->GetJointList(); j; j = j->next) meet(i, j->other);
  }
  for (int i = 0; i < n; ++i)
    if (blocked_[i]) blocked_[find(i)] = 1;
  for (int i = 0; i < n; ++i) {
    if (blocked_[find(i)]) continue;
    ready_[i]->body->SetAwake(false);
    ready_[i]->slowTime = 0;
    ++slept_;
  }
}

}  // namespace engine::physics_backend
