#pragma once
// A rectangle of `size` with rounded ends along its direction; a capsule no longer than it is wide
// is a circle.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  VG_COMPONENT(CapsuleCollider2D)
 public:
  void visit(FieldVisitor& v) override;
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D d);
  void describe(ColliderGeometry& out) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine

VG_ENUM_NAMES(engine::CapsuleDirection2D, {"Vertical", 0}, {"Horizontal", 1});
