#pragma once
// On a button of the end panel: the level controller's operation its click runs, and for a skip
// the rewarded-video placement key it hands over (each skip button names its own). The panel is a
// template of its own, so its buttons reach the controller through this rather than by reference.
//   {"type": "LevelEndButton", "operation": "OnSkipByVideo", "placementKey": "ad_skip_level_lose"}
//   "onClick": [{"target": {"ref": "skip"}, "component": "LevelEndButton", "operation": "Press"}]
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class LevelEndButton : public engine::Component {
  VG_COMPONENT(LevelEndButton)
 public:
  // "OnNextLevel", "OnReplay", "GoToMenu", "OnX2Coin", "SoundClickButton" or "OnSkipByVideo".
  std::string operation;
  std::string placementKey;

  void visit(engine::FieldVisitor& v) override;
  void Press();
  bool invokeOperation(std::string_view name) override;
};
