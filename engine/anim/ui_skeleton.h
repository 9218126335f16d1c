#pragma once
// A skeleton drawn by the UI canvas as one of its graphics, in canvas order (it has no sorting
// layer of its own). The canvas asks pose() and draws skeletonFigure(pose) inside the object's
// rectangle. Authored fields: those of SkeletonPlayer.
#include "engine/anim/skeleton_player.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class UiSkeleton : public Component, public SkeletonPlayer {
  VG_COMPONENT(UiSkeleton)
 public:
  void visit(FieldVisitor& v) override { visitPlayer(v); }
  void awake() override { wakePlayer(*this); }
  void update() override { stepPlayer(); }
  void onDestroy() override { sleepPlayer(); }

 protected:
  void describe(SkeletonPose& pose) const override { pose.ui = true; }
};

}  // namespace engine
