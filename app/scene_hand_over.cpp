/*
 * Fills a scene on start with its level label, menu room and level, each only if its field is set,
 * and later leaves for nextScene. Prefabs and preloaded levels come from BridgeData, which also
 * carries the replay choice from one scene to the next.
 */
#include "app/scene_hand_over.h"

#include "app/bridge_data.h"
#include "app/utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"

VG_REGISTER_COMPONENT(SceneHandOver);

void SceneHandOver::start() {
  // CurrentLevel counts from 0 and the label from 1: index 0 is shown as 1.
  if (levelLabel) levelLabel->setText(engine::format(labelFormat, Utils::CurrentLevel() + 1));
  if (roomParent) startRoutine(ShowRoom());
  if (levelParent) ShowLevel();
}

engine::Routine SceneHandOver::ShowRoom() {
  // The boot's preload may still be on its way.
  engine::WaitUntil arrived{[] {
    auto* b = BridgeData::Instance();
    return b && b->menuRoomPrefab;
  }};
  co_await std::move(arrived);
  // Tested again because the parent may have gone during the wait.
  if (roomParent) room_ = engine::instantiate(*BridgeData::Instance()->menuRoomPrefab, &roomParent->transform());
}

engine::Task<void> SceneHandOver::ShowLevel() {
  engine::Ref<SceneHandOver> self(this);
  auto* bridge = BridgeData::Instance();
  if (!bridge) {
    engine::log::error("scene: no BridgeData to take the level from");
    co_return;
  }
  // A replay takes the previous level only if there is one; otherwise the preloaded next level is
  // used, and if that is empty too, the current level is loaded below.
  LevelTemplate level = bridge->isReplay && bridge->previousLevelLoaded ? bridge->previousLevelLoaded : bridge->nextLevelLoaded;
  // Used up here, so the next scene does not count as a replay.
  bridge->isReplay = false;
  if (!level) {
    auto loaded = co_await bridge->GetLevel(Utils::CurrentLevel());
    level = {loaded.level, loaded.index};
  }
  // The load may have suspended this task, so the component, its parent and the result are tested
  // before use.
  if (!self || !levelParent || !level) co_return;
  if (auto* b = BridgeData::Instance()) b->previousLevelLoaded = level;
  level_ = engine::instantiate(*level.map, &levelParent->transform());
  engine::log::info("scene: level index {} placed", level.CurrentLevelIndex);
}

void SceneHandOver::LoadNextScene() {
  if (leaving_ || nextScene.empty()) return;
  // Blocks repeated taps while a load runs; only a load that ends with an error opens the way
  // again.
  leaving_ = true;
  auto op = engine::Engine::current().scenes().loadSceneAsync(nextScene);
  engine::Ref<SceneHandOver> self(this);
  op->completed.subscribe([self](engine::SceneLoadOperation& o) {
    if (self && !o.error().empty()) self->leaving_ = false;
  });
}

bool SceneHandOver::invokeOperation(std::string_view name) {
  static const engine::OperationTable<SceneHandOver> ops{{"LoadNextScene", &SceneHandOver::LoadNextScene}};
  // Names not in the table fall through to the base class.
  return ops.invoke(*this, name) || Component::invokeOperation(name);
}

void SceneHandOver::visit(engine::FieldVisitor& v) {
  engine::field(v, "roomParent", roomParent);
  engine::field(v, "levelParent", levelParent);
  engine::field(v, "levelLabel", levelLabel);
  engine::field(v, "labelFormat", labelFormat);
  engine::field(v, "nextScene", nextScene);
}
