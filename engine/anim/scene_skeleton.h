#pragma once
// A skeleton drawn in the scene by the scene renderer, ordered by sorting layer and order.
// Authored fields: those of SkeletonPlayer, plus "sortingLayer" (a name of the project's
// sorting layers, "Default" unless given) and "sortingOrder" (0).
#include <string>
#include <string_view>

#include "engine/anim/skeleton_player.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class SceneSkeleton : public Component, public SkeletonPlayer {
  VG_COMPONENT(SceneSkeleton)
 public:
  void visit(FieldVisitor& v) override;
  void awake() override;
  void update() override { stepPlayer(); }
  void onDestroy() override { sleepPlayer(); }

  const std::string& sortingLayer() const { return sortingLayer_; }
  // Throws ArgumentError "Sorting layer not found: \"<name>\"." for a name the project lacks.
  void setSortingLayer(std::string_view name);
  int sortingLayerIndex() const { return sortingLayerIndex_; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  void describe(SkeletonPose& pose) const override;

 private:
  std::string sortingLayer_ = "Default";
  int sortingLayerIndex_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
