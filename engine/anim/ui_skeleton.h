#pragma once
// A skeleton drawn by the UI canvas as one of its graphics, in canvas order (it has no sorting
// layer of its own). The canvas asks pose() and draws the figure of skeleton_figure.h inside the
// object's rectangle. Authored fields: those of SkeletonComponent.
#include "engine/anim/skeleton_component.h"
#include "engine/core/registry.h"

namespace engine {

class UiSkeleton : public SkeletonComponent {
  VG_COMPONENT(UiSkeleton)
 protected:
  void describe(SkeletonPose& pose) const override { pose.ui = true; }
};

}  // namespace engine
