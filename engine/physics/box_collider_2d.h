#pragma once
// A rectangle of `size` centred on the offset.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  VG_COMPONENT(BoxCollider2D)
 public:
  void visit(FieldVisitor& v) override;
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  void describe(ColliderGeometry& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
