#pragma once
// A capsule that fills the gap between two joined nodes of a rope while the joint stretches, so
// that the gap can be hit and cut. It sits on the node that carries the joint.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/joint_2d.h"

class RopeNode;

class StretchBridge : public engine::Component {
  VG_COMPONENT(StretchBridge)
 public:
  engine::Ref<engine::Joint2D> joint;
  engine::Ref<engine::CapsuleCollider2D> capCol;
  engine::Ref<RopeNode> thisNode;
  engine::Ref<RopeNode> thatNode;

  static constexpr float kSize = 0.1f;

  void visit(engine::FieldVisitor& v) override;
  void lateUpdate() override;
};
