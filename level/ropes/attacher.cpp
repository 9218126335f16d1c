/*
 * Joins two bodies, or one body and a point of the world, with a physics joint and then destroys
 * its own object. AttachAndDie asks GetJointLocation which attachment hosts the joint, resolves
 * both sides through GetTargetBody and adds a fixed or hinge joint to the host. When there is a
 * second body, a routine on the host waits for that body to vanish and then removes the joint.
 * CenterPosition is separate and only places the attacher between its targets.
 */
#include "level/ropes/attacher.h"

#include "app/boot/dummy_behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "level/ropes/rope.h"
#include "level/ropes/rope_node.h"

VG_REGISTER_COMPONENT(Attacher);

namespace {
// The handles are taken by value, so the coroutine keeps its own copies after AttachAndDie has
// returned. The joint or marker may be gone by the time the wait ends, hence the checks.
engine::Routine destroyJointWhenGone(engine::Ref<engine::Rigidbody2D> other, engine::Ref<engine::Joint2D> joint,
                                     engine::Ref<DummyBehaviour> marker) {
  // A named wait: g++ 12 destroys a prvalue co_await operand twice when it owns state.
  engine::WaitUntil gone{[other] { return !other; }};
  co_await std::move(gone);
  if (joint) engine::destroy(*joint);
  if (marker) engine::destroy(*marker);
}
}  // namespace

void Attacher::Attachment::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "baseTarget", baseTarget);
  field(v, "targetType", targetType);
  field(v, "localOffset", localOffset);
  field(v, "jointPriority", jointPriority);
}

int Attacher::Attachment::GetJointPriorityScore() const {
  if (!baseTarget) return -1000;
  int score = 0;
  switch (targetType) {
    case TargetType::RopeEnd2: score = 10000; break;
    case TargetType::RopeEnd1: score = 9000; break;
    case TargetType::Common: score = 8000; break;
    case TargetType::None: score = 0; break;
  }
  // The flag adds only 1, so it settles ties within a target type and never outranks the type: a
  // RopeEnd1 with priority scores 9001 and still loses to a plain RopeEnd2 at 10000.
  return score + (jointPriority ? 1 : 0);
}

engine::Rigidbody2D* Attacher::Attachment::GetTargetBody() const {
  engine::Component* target = baseTarget.get();
  if (!target) return nullptr;
  switch (targetType) {
    case TargetType::RopeEnd1:
    case TargetType::RopeEnd2: {
      auto* rope = dynamic_cast<Rope*>(target);
      // The target may be the rope itself or another component on the rope's object.
      if (!rope) rope = target->gameObject().getComponent<Rope>();
      if (!rope) return nullptr;
      const auto& nodes = rope->GetNodes();
      if (nodes.empty()) return nullptr;
      // RopeEnd1 is the first node of the list and RopeEnd2 the last; on a rope of one node both
      // are the same body.
      RopeNode* end = (targetType == TargetType::RopeEnd1 ? nodes.front() : nodes.back()).get();
      if (!end) return nullptr;
      return end->rb ? end->rb.get() : end->gameObject().getComponent<engine::Rigidbody2D>();
    }
    case TargetType::Common: {
      if (auto* body = dynamic_cast<engine::Rigidbody2D*>(target)) return body;
      return target->gameObject().getComponent<engine::Rigidbody2D>();
    }
    case TargetType::None: return nullptr;
  }
  return nullptr;
}

void Attacher::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "attach1", attach1);
  field(v, "attach2", attach2);
  field(v, "attachType", attachType);
}

const Attacher::Attachment* Attacher::GetJointLocation() const {
  const bool has1 = static_cast<bool>(attach1.baseTarget), has2 = static_cast<bool>(attach2.baseTarget);
  if (!has1 && !has2) return nullptr;
  if (!has1) return &attach2;
  if (!has2) return &attach1;
  // Equal scores go to attach1, because attach2 must be strictly higher.
  return attach2.GetJointPriorityScore() > attach1.GetJointPriorityScore() ? &attach2 : &attach1;
}

void Attacher::AttachAndDie() {
  if (!gameObject().live()) {
    engine::log::error("Cant attach when not in playmode");
    return;
  }
  // Type None makes no joint but still removes the attacher's object.
  if (attachType == AttachType::None) {
    engine::destroy(gameObject());
    return;
  }
  const Attachment* at = GetJointLocation();
  engine::Rigidbody2D* body = at ? at->GetTargetBody() : nullptr;
  // On failure the attacher stays in the scene with its settings, so the call can be repeated once
  // the target has a body.
  if (!body) {
    engine::log::error("Failed to attach. Attacher still alive");
    return;
  }
  const Attachment& other = at == &attach1 ? attach2 : attach1;
  engine::Rigidbody2D* otherBody = other.GetTargetBody();
  // A body is not joined to itself: when both sides resolve to the same one, it is pinned to the
  // world instead.
  if (otherBody == body) otherBody = nullptr;

  engine::GameObject& host = body->gameObject();
  engine::Joint2D* joint = nullptr;
  if (attachType == AttachType::Fixed)
    joint = &host.addComponent<engine::FixedJoint2D>();
  else
    joint = &host.addComponent<engine::HingeJoint2D>();
  // Turned off before the anchors are set, so that the connected anchor chosen below is kept.
  joint->setAutoConfigureConnectedAnchor(false);
  joint->setAnchor(at->localOffset);
  joint->setConnectedBody(otherBody);
  if (otherBody) {
    joint->setConnectedAnchor(other.localOffset);
    // The routine runs on the host because this attacher's object is destroyed at the end of the
    // method.
    auto& marker = DummyBehaviour::Add(host, kWaiterLabel);
    marker.startRoutine(destroyJointWhenGone(otherBody, joint, &marker));
  } else {
    // No second body: the joint holds the body at that point of the world.
    joint->setConnectedAnchor(host.transform().transformPoint(at->localOffset).xy());
  }
  engine::destroy(gameObject());
}

engine::Vec3 Attacher::PointOf(const Attachment& a) const {
  if (engine::Rigidbody2D* b = a.GetTargetBody()) return b->transform().transformPoint(a.localOffset);
  // A target without a usable body contributes the attacher's own position.
  return transform().position();
}

bool Attacher::CenterPosition() {
  const bool has1 = static_cast<bool>(attach1.baseTarget), has2 = static_cast<bool>(attach2.baseTarget);
  if (!has1 && !has2) return false;
  engine::Vec3 target = has1 && has2 ? (PointOf(attach1) + PointOf(attach2)) * 0.5f : PointOf(has1 ? attach1 : attach2);
  // The limit is a squared distance, so moves of up to about 0.32 units are skipped and return
  // false. Targets at (0, 0) and (4, 2) give the midpoint (2, 1).
  if ((target - transform().position()).sqrLength() <= 0.1f) return false;
  transform().setPosition(target);
  return true;
}
