#pragma once
// A circle about the offset; under a non-uniform scale the larger axis scale sizes it.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  VG_COMPONENT(CircleCollider2D)
 public:
  void visit(FieldVisitor& v) override;
  float radius() const { return radius_; }
  void setRadius(float r);
  void describe(ColliderGeometry& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
