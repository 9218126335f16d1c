#pragma once
// SceneHandOver: the menu scene's hand-over until the menu screens exist. It shows the bridge's
// menu room under `roomParent` as soon as the bridge holds it, writes the next level's number
// into `levelLabel`, and a button's click calls its operation "LoadNextScene", which loads
// `nextScene` (the gameplay scene).
//
//   {"type": "SceneHandOver", "roomParent": {"ref": "rooms"}, "levelLabel": {"ref": "level"},
//    "labelFormat": "等级 {0}", "nextScene": "MainGame"}
#include <string>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

class SceneHandOver : public engine::Component {
  VG_COMPONENT(SceneHandOver)
 public:
  engine::Ref<engine::GameObject> roomParent;  // the menu room goes here
  engine::Ref<engine::Label> levelLabel;
  std::string labelFormat = "{0}";  // {0}: the one-based number of the next level
  std::string nextScene;

  void start() override;
  // Starts the engine's load of `nextScene` (once; later calls do nothing until it is done).
  void LoadNextScene();

  // The room shown, once it has arrived.
  engine::GameObject* Room() const { return room_.get(); }

  bool invokeOperation(std::string_view name) override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Routine ShowRoom();
  engine::Ref<engine::GameObject> room_;
  bool leaving_ = false;
};
