#pragma once
// One node of a rope: a small body along its local x axis, from -nodeLength/2 (its left end) to
// +nodeLength/2 (its right end). A touch on it cuts the rope that owns it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "level/ropes/rope_maker.h"

class StretchBridge;

class RopeNode : public engine::Component {
  VG_COMPONENT(RopeNode)
 public:
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::Collider2D> col;
  engine::Ref<engine::SpriteRenderer> rend;
  float nodeLength = 1;
  engine::Ref<StretchBridge> stretchBridge;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;

  // Cuts the owning rope at a world point: a point on the node's left half cuts on its previous
  // side, on its right half on its next side. `isLastElement` lets a cut at the rope's very end
  // through.
  void CutAt(engine::Vec3 worldPosition, bool isLastElement);
  // How this node is held to the world by its own joints (those without a connected body).
  RopeMaker::FixEndType GetFixedType() const;
  // Shows the node's sprite while the rope is not drawn as a line.
  void SetUseLineRenderer(bool useLine);

  engine::Vec3 LeftEnd() const { return {-nodeLength * 0.5f, 0, 0}; }
  engine::Vec3 RightEnd() const { return {nodeLength * 0.5f, 0, 0}; }
};
