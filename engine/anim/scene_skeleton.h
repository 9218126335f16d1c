#pragma once
// A skeleton drawn in the scene: a world renderer (sorting layer and order, material tint,
// visibility callbacks) that draws its skeleton's stand-in figure at the object's placement.
// Authored fields: those of SkeletonPlayer and of the renderer ("sortingLayer", "sortingOrder",
// "material").
#include "engine/anim/skeleton_player.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace engine {

class SceneSkeleton : public Renderer, public SkeletonPlayer {
  VG_COMPONENT(SceneSkeleton)
 public:
  void visit(FieldVisitor& v) override;
  void awake() override { wakePlayer(*this); }
  void update() override { stepPlayer(); }
  void onDestroy() override { sleepPlayer(); }

  // The figure's box at the object's placement (a point when there is no skeleton data).
  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;

 protected:
  void describe(SkeletonPose& pose) const override;
};

}  // namespace engine
