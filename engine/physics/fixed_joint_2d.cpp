/*
 * Describes a rigid or springy hold between two bodies. Setters store the value and pass through
 * settingsChanged, which marks the joint pending, so the world picks up new values through
 * describe.
 */
#include "engine/physics/fixed_joint_2d.h"

#include "engine/core/registry.h"

namespace engine {

VG_REGISTER_COMPONENT(FixedJoint2D);

void FixedJoint2D::visit(FieldVisitor& v) {
  Joint2D::visit(v);
  field(v, "frequency", frequency_);
  field(v, "dampingRatio", dampingRatio_);
}

void FixedJoint2D::setFrequency(float hz) {
  frequency_ = hz;
  settingsChanged();
}

void FixedJoint2D::setDampingRatio(float r) {
  dampingRatio_ = r;
  settingsChanged();
}

void FixedJoint2D::describe(JointDescription& out) const {
  out.kind = JointDescription::Kind::Fixed;
  out.frequency = frequency_;
  out.dampingRatio = dampingRatio_;
}

}  // namespace engine
