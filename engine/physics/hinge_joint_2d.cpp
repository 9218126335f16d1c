#include "engine/physics/hinge_joint_2d.h"

#include "engine/core/registry.h"
#include "engine/physics/backend/box2d_math.h"
#include "engine/physics/backend/world_impl.h"

namespace engine {

using namespace physics_backend;

VG_REGISTER_COMPONENT(HingeJoint2D);

namespace {
b2RevoluteJoint* revolute(const Joint2D& j) {
  return j.record() && j.record()->handle ? static_cast<b2RevoluteJoint*>(j.record()->handle) : nullptr;
}
}  // namespace

void HingeJoint2D::visit(FieldVisitor& v) {
  Joint2D::visit(v);
  field(v, "useLimits", useLimits_);
  field(v, "limits", limits_);
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  if (auto* r = revolute(*this)) r->EnableLimit(on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
  limits_ = l;
  if (auto* r = revolute(*this))
    r->SetLimits(toRadians(std::min(l.min, l.max)), toRadians(std::max(l.min, l.max)));
}

float HingeJoint2D::referenceAngle() const {
  auto* r = revolute(*this);
  return r ? toDegrees(r->GetReferenceAngle()) : 0;
}

float HingeJoint2D::jointAngle() const {
  auto* r = revolute(*this);
  return r ? toDegrees(r->GetJointAngle()) : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* r = revolute(*this);
  return r ? toDegrees(r->GetJointSpeed()) : 0;
}

void HingeJoint2D::describe(JointDescription& out) const {
  out.kind = JointDescription::Kind::Hinge;
  out.useLimits = useLimits_;
  out.lowerAngle = limits_.min;
  out.upperAngle = limits_.max;
}

}  // namespace engine
