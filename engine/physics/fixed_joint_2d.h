#pragma once
// Holds the two bodies (or the body and the world) at their placement relative to each other when
// the joint is made. With a frequency above 0 the hold is springy.
#include "engine/core/registry.h"
#include "engine/physics/joint_2d.h"

namespace engine {

class FixedJoint2D : public Joint2D {
  VG_COMPONENT(FixedJoint2D)
 public:
  void visit(FieldVisitor& v) override;
  float frequency() const { return frequency_; }
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float r);
  void describe(JointDescription& out) const override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace engine
