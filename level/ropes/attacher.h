#pragma once
// Authoring aid: joins two bodies, or a body and a rope end, with a fixed or hinge joint when the
// level is created, then removes itself. A joint to another body lasts until that body is gone.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody_2d.h"

class Attacher : public engine::Component {
  VG_COMPONENT(Attacher)
 public:
  enum class AttachType : int { None = 0, Fixed = 1, Pivotable = 2 };
  enum class TargetType : int { None = 0, Common = 1, RopeEnd1 = 2, RopeEnd2 = 3 };

  struct Attachment {
    // A body or a rope, or any component on the same object.
    engine::Ref<engine::Component> baseTarget;
    TargetType targetType = TargetType::None;
    engine::Vec2 localOffset;  // in the target body's local space
    bool jointPriority = false;

    int GetJointPriorityScore() const;
    engine::Rigidbody2D* GetTargetBody() const;
    void visit(engine::FieldVisitor& v);
  };

  static constexpr std::string_view kWaiterLabel = "joint-destroy-waiter";

  Attachment attach1, attach2;
  AttachType attachType = AttachType::Pivotable;

  void visit(engine::FieldVisitor& v) override;
  // At the level's first frame, once every body of the level exists.
  void start() override { AttachAndDie(); }

  void AttachAndDie();
  // The attachment that carries the joint: the one present, else the higher score (attach1 on a
  // tie). Null when neither has a target.
  const Attachment* GetJointLocation() const;
  // Authoring: moves the attacher to the middle of its attachment points; true when it moved.
  bool CenterPosition();

 private:
  engine::Vec3 PointOf(const Attachment& a) const;
};

VG_ENUM_NAMES(Attacher::AttachType, {"None", 0}, {"Fixed", 1}, {"Pivotable", 2});
VG_ENUM_NAMES(Attacher::TargetType, {"None", 0}, {"Common", 1}, {"RopeEnd1", 2}, {"RopeEnd2", 3});
