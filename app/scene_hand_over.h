#pragma once
// SceneHandOver: puts the asset bridge's hand-over templates into a scene and leaves for the next
// one. The menu scene shows the menu room under `roomParent` as soon as the bridge holds it and
// writes the next level's number into `levelLabel`; the gameplay scene instantiates the next
// level's template under `levelParent` (loading it through the bridge when none was preloaded).
// A button's click calls the operation "LoadNextScene", which loads `nextScene`.
//
//   {"type": "SceneHandOver", "roomParent": {"ref": "rooms"}, "levelLabel": {"ref": "level"},
//    "labelFormat": "等级 {0}", "nextScene": "MainGame"}
#include <string>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/ui/label.h"

class SceneHandOver : public engine::Component {
  VG_COMPONENT(SceneHandOver)
 public:
  engine::Ref<engine::GameObject> roomParent;   // the menu room goes here
  engine::Ref<engine::GameObject> levelParent;  // the level goes here
  engine::Ref<engine::Label> levelLabel;
  std::string labelFormat = "{0}";  // {0}: the one-based number of the next level
  std::string nextScene;

  void start() override;
  // Starts the engine's load of `nextScene` (once; later calls do nothing until it is done).
  void LoadNextScene();

  // What this scene shows, once it has arrived.
  engine::GameObject* Room() const { return room_.get(); }
  engine::GameObject* Level() const { return level_.get(); }

  bool invokeOperation(std::string_view name) override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Routine ShowRoom();
  engine::Task<void> ShowLevel();
  engine::Ref<engine::GameObject> room_, level_;
  bool leaving_ = false;
};
