/*
 * Start fills the level label, begins the wait for the menu room and starts the menu music.
 * ShowRoom polls the bridge until the room template is there, then places a copy. A click reaches
 * LoadNextScene through invokeOperation, and `leaving_` keeps further clicks from starting a
 * second load.
 */
#include "app/boot/scene_hand_over.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/utils.h"
#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/operations.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"

VG_REGISTER_COMPONENT(SceneHandOver);

void SceneHandOver::start() {
  if (levelLabel) levelLabel->setText(engine::format(labelFormat, Utils::CurrentLevel() + 1));
  if (roomParent) startRoutine(ShowRoom());
  if (auto* sound = SoundManager::Instance()) sound->PlayMenuBackgroundMusic();
}

engine::Routine SceneHandOver::ShowRoom() {
  // The boot's preload may still be on its way.
  engine::WaitUntil arrived{[] {
    auto* b = BridgeData::Instance();
    return b && b->menuRoomPrefab;
  }};
  co_await std::move(arrived);
  // The parent is tested again because it may have been destroyed during the wait.
  if (roomParent) room_ = engine::instantiate(*BridgeData::Instance()->menuRoomPrefab, &roomParent->transform());
}

void SceneHandOver::LoadNextScene() {
  if (leaving_ || nextScene.empty()) return;
  leaving_ = true;
  if (auto* sound = SoundManager::Instance()) sound->PlayGameplayBackgroundMusic();
  auto op = engine::Engine::current().scenes().loadSceneAsync(nextScene);
  engine::Ref<SceneHandOver> self(this);
  // The handler holds a Ref and not a bare `this`, since the component may be gone when the load
  // completes. Only an error clears `leaving_`, so the button works again after a failed load.
  op->completed.subscribe([self](engine::SceneLoadOperation& o) {
    if (self && !o.error().empty()) self->leaving_ = false;
  });
}

bool SceneHandOver::invokeOperation(std::string_view name) {
  static const engine::OperationTable<SceneHandOver> ops{{"LoadNextScene", &SceneHandOver::LoadNextScene}};
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

void SceneHandOver::visit(engine::FieldVisitor& v) {
  engine::field(v, "roomParent", roomParent);
  engine::field(v, "levelLabel", levelLabel);
  engine::field(v, "labelFormat", labelFormat);
  engine::field(v, "nextScene", nextScene);
}
