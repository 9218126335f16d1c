#pragma once
// A skeleton drawn by the UI canvas as one of its graphics, in canvas order (it has no sorting
// layer of its own). The canvas asks pose() and draws skeletonFigure(pose) inside the object's
// rectangle: skeleton units scaled to fit the rectangle, origin at its bottom centre. It takes no
// pointer hits (a figure on a card leaves the press to the card). Authored fields: those of
// SkeletonPlayer.
#include "engine/anim/skeleton_player.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiSkeleton : public Graphic, public SkeletonPlayer {
  VG_COMPONENT(UiSkeleton)
 public:
  UiSkeleton() { raycastTarget = false; }
  void visit(FieldVisitor& v) override { visitPlayer(v); }
  void awake() override { wakePlayer(*this); }
  void update() override { stepPlayer(); }
  void onDestroy() override { sleepPlayer(); }
  bool hitTest(Vec2) const override { return false; }
  void draw(DrawList& list, const Affine2& toScreen, float alpha) override;

 protected:
  void describe(SkeletonPose& pose) const override { pose.ui = true; }
};

}  // namespace engine
