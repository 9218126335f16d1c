#pragma once
// A pivot at the anchor. The joint angle is this body's rotation relative to the connected body's
// (or the world's), in degrees, 0 when the joint is made; limits bound it.
#include "engine/core/registry.h"
#include "engine/physics/joint_2d.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;
  float max = 360;
  void visit(FieldVisitor& v) {
    field(v, "min", min);
    field(v, "max", max);
  }
};

class HingeJoint2D : public Joint2D {
  VG_COMPONENT(HingeJoint2D)
 public:
  void visit(FieldVisitor& v) override;
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void setLimits(JointAngleLimits2D l);
  // Rotations of the two bodies when the joint was made (own minus connected), degrees.
  float referenceAngle() const;
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second
  void describe(JointDescription& out) const override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace engine
