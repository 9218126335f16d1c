/*
 * Describes a pivot with optional angle limits and reads its angle and speed from the joint's
 * record. Limit changes go straight to that record through the hinge access functions, without
 * marking the joint pending as the base class setters do.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/physics/backend/hinge_access.h"

namespace engine {

using namespace physics_backend;

VG_REGISTER_COMPONENT(HingeJoint2D);

void HingeJoint2D::visit(FieldVisitor& v) {
  Joint2D::visit(v);
  field(v, "useLimits", useLimits_);
  field(v, "limits", limits_);
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  hingeEnableLimit(record(), on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
  limits_ = l;
  // The bounds are sorted for the call: limits of 30 and -10 are passed as -10 and 30.
  hingeSetLimits(record(), std::min(l.min, l.max), std::max(l.min, l.max));
}

float HingeJoint2D::referenceAngle() const { return hingeReferenceAngle(record()); }
float HingeJoint2D::jointAngle() const { return hingeJointAngle(record()); }
float HingeJoint2D::jointSpeed() const { return hingeJointSpeed(record()); }

void HingeJoint2D::describe(JointDescription& out) const {
  out.kind = JointDescription::Kind::Hinge;
  out.useLimits = useLimits_;
  out.lowerAngle = limits_.min;
  out.upperAngle = limits_.max;
}

}  // namespace engine
