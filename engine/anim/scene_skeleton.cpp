#include "engine/anim/scene_skeleton.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

VG_REGISTER_COMPONENT(SceneSkeleton);

void SceneSkeleton::visit(FieldVisitor& v) {
  visitPlayer(v);
  field(v, "sortingLayer", sortingLayer_);
  field(v, "sortingOrder", sortingOrder_);
}

void SceneSkeleton::awake() {
  wakePlayer(*this);
  int index = Engine::current().settings().sortingLayerIndex(sortingLayer_);
  if (index < 0) {
    log::warn("SceneSkeleton on \"{}\": no sorting layer \"{}\"; using \"Default\"", gameObject().name(), sortingLayer_);
    sortingLayer_ = "Default";
    index = std::max(0, Engine::current().settings().sortingLayerIndex(sortingLayer_));
  }
  sortingLayerIndex_ = index;
}

void SceneSkeleton::setSortingLayer(std::string_view name) {
  int index = Engine::current().settings().sortingLayerIndex(name);
  if (index < 0) throw ArgumentError("Sorting layer not found: \"" + std::string(name) + "\".", "name");
  sortingLayer_ = std::string(name);
  sortingLayerIndex_ = index;
}

void SceneSkeleton::describe(SkeletonPose& pose) const {
  pose.ui = false;
  pose.sortingLayer = sortingLayerIndex_;
  pose.sortingOrder = sortingOrder_;
}

}  // namespace engine
