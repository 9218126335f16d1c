// The level loads of the gameplay controller: template choice through the asset bridge, the
// preload of the following level, the per-level bookkeeping and the enemy introduction.
#include <string>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/profile/utils.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"
#include "level/controller/game_manager.h"
#include "level/controller/level_screens.h"
#include "level/controller/level_introduce_enemy.h"
#include "level/controller/level_map.h"
#include "level/controller/level_root.h"
#include "level/controller/prefab_resources.h"

namespace {
// Stores on a template the index of the authored level it holds.
void markLoaded(const std::shared_ptr<engine::Template>& t, int index) {
  // fetch() passes the bridge's template on unchecked, so an empty one has to be accepted here.
  if (!t) return;
  if (auto* map = t->root().getComponent<LevelMap>()) map->SetLevelLoaded(index);
}

// Fetches the level after this one into the bridge, not awaited: it only replaces the bridge's
// preloaded template, whenever it arrives.
engine::Task<void> preload(int levelIndex) {
  auto* bridge = BridgeData::Instance();
  if (!bridge) co_return;
  // Nothing awaits this task, so the bridge may be destroyed before the load arrives; the handle
  // then tests empty and the result is dropped.
  engine::Ref<BridgeData> keep(bridge);
  try {
    auto load = co_await bridge->GetLevel(levelIndex);
    if (!keep || !load.level) co_return;
    markLoaded(load.level, load.index);
    // The index the bridge reports is stored, not the requested one, because LoadLevelToPlay()
    // matches on it. Asked for 5 and given 2, the entry would serve a later load of index 2 but
    // not of 5.
    keep->nextLevelLoaded = LevelTemplate{load.level, load.index};
  } catch (const std::exception& e) {
    // A failed preload is just logged, since a later LoadLevelToPlay() that finds no matching
    // template fetches the level itself.
    engine::log::warn("preload of level index {}: {}", levelIndex, e.what());
  }
}

// Turns an exception into an empty LevelTemplate, so the caller can test the result and try again
// instead of catching.
engine::Task<LevelTemplate> fetch(BridgeData& bridge, int levelIndex) {
  try {
    auto load = co_await bridge.GetLevel(levelIndex);
    markLoaded(load.level, load.index);
    co_return LevelTemplate{load.level, load.index};
  } catch (const std::exception& e) {
    engine::log::error("level index {}: {}", levelIndex, e.what());
    co_return LevelTemplate{};
  }
}
}  // namespace

// Picks the template in a fixed order: the previous level on a replay, the preloaded next level,
// then a fetch. Both cached ones count only when their index equals levelIndex. `self` and
// `bridgeRef` are tested after each wait because either object may be gone by then.
engine::Task<void> GameManager::LoadLevelToPlay(int levelIndex) {
  engine::Ref<GameManager> self(this);
  ResetFlagNextLevel();
  BridgeData* bridge = BridgeData::Instance();
  if (!bridge) {
    engine::log::error("no asset bridge: level index {} cannot be loaded", levelIndex);
    co_return;
  }
  engine::Ref<BridgeData> bridgeRef(bridge);
  LevelTemplate chosen;
  if (bridge->isReplay) {
    // The replay request is used up here even when the cached template does not match, so it
    // cannot affect the next load.
    bridge->isReplay = false;
    if (bridge->previousLevelLoaded && bridge->previousLevelLoaded.CurrentLevelIndex == levelIndex)
      chosen = bridge->previousLevelLoaded;
  }
  if (!chosen && bridge->nextLevelLoaded && bridge->nextLevelLoaded.CurrentLevelIndex == levelIndex)
    chosen = bridge->nextLevelLoaded;
  if (!chosen) {
    chosen = co_await fetch(*bridge, levelIndex);
    if (!self || !bridgeRef) co_return;
  }
  // Started once `chosen` holds its own value, since the preload replaces nextLevelLoaded. Playing
  // index 4 asks for index 5.
  preload(levelIndex + 1);
  FirstPlayLevel(Utils::CurrentLevel());
  if (!chosen) {
    // An empty result gets one more attempt after MakeCacheLevel(), with another preload behind
    // it. If this fetch is empty too, the load ends below with no level placed.
    bridgeRef->MakeCacheLevel();
    chosen = co_await fetch(*bridgeRef, levelIndex);
    if (!self || !bridgeRef) co_return;
    preload(levelIndex + 1);
  }
  if (!chosen) co_return;
  // Kept so that a replay of the same index can reuse the template without a fetch.
  bridgeRef->previousLevelLoaded = chosen;
  // Analytics count levels from 1, so index 4 is reported as "5".
  Quorvel::Analytics::QuorvelAnalytics::StartLevel(std::to_string(levelIndex + 1));
  PlaceLevel(chosen.map->root());
}

// Works without the cached templates and the preload of LoadLevelToPlay(). A missing bridge, a
// failed load and a template without a MapLevelManager end in the same error, before the level
// root and the hard-level progress are touched.
engine::Task<void> GameManager::LoadHardLevelToPlay(int hardLevel) {
  if (!Utils::isHardMode) co_return;
  engine::Ref<GameManager> self(this);
  BridgeData* bridge = BridgeData::Instance();
  std::shared_ptr<engine::Template> t;
  if (bridge) {
    try {
      t = co_await bridge->GetHardLevel(hardLevel);
    } catch (const std::exception& e) {
      engine::log::warn("hard level index {}: {}", hardLevel, e.what());
    }
  }
  if (!self) co_return;
  if (!t || !t->root().getComponentInChildren<MapLevelManager>(true)) {
    engine::log::error("real level can not install :{}", hardLevel);
    co_return;
  }
  FirstPlayHardLevel(Utils::CurrentHardLevel(), t->root().getComponent<LevelMap>());
  PlaceLevel(t->root());
}

// Instantiates the level at the origin and looks for its manager among inactive objects too.
// IntroduceEnemy() is started but not awaited, so the key-stick check does not wait for the
// introduction.
void GameManager::PlaceLevel(const engine::GameObject& levelTemplate) {
  auto level = engine::instantiate(levelTemplate, engine::Vec3{}, 0);
  if (!level) return;
  mapLevel = level->getComponentInChildren<MapLevelManager>(true);
  if (auto* intro = level->getComponentInChildren<LevelIntroduceEnemy>(true); intro && !Data::GetStateIntroduce(intro->Key()))
    IntroduceEnemy(level, intro->Key());
  if (mapLevel && mapLevel->HasKeySticks()) playerMove = true;
}

// Hides the level while the introduction loads. `level` and `key` are taken by value because the
// coroutine uses them after suspending, when the caller's variables may be gone.
engine::Task<void> GameManager::IntroduceEnemy(engine::Ref<engine::GameObject> level, std::string key) {
  engine::Ref<GameManager> self(this);
  level->setActive(false);
  std::shared_ptr<engine::Template> intro;
  try {
    intro = co_await engine::Engine::current().assets().loadAsync<engine::Template>(key);
  } catch (const std::exception& e) {
    engine::log::warn("enemy introduction \"{}\": {}", key, e.what());
  }
  if (!self || !level) co_return;
  if (!intro) {
    // Without its introduction the level is shown at once rather than left hidden.
    level->setActive(true);
    co_return;
  }
  // The introduction plays in the player's current room.
  if (auto* bridge = BridgeData::Instance()) {
    try {
      // The bridge is looked up again after the wait, as the one asked may be gone. A room that
      // fails to load is logged and the introduction still plays.
      auto room = co_await bridge->GetRoom(Utils::CurrentRoom());
      if (room)
        if (auto* b = BridgeData::Instance()) b->currentRoomPrefab = room;
    } catch (const std::exception& e) {
      engine::log::warn("enemy introduction \"{}\": room: {}", key, e.what());
    }
  }
  if (!self || !level) co_return;
  FadeIn(1.f, [self, intro] {
    if (!self) return;
    // The canvas is the fallback parent, used when no menu screens are installed or the room view
    // cannot be made.
    engine::Transform* parent = self->canvasUI ? &self->canvasUI->transform() : nullptr;
    if (auto* screens = LevelScreens::Current())
      if (engine::GameObject* room = screens->ShowCurrentRoom()) {
        screens->ShowCurrentRoomFigure(false);
        parent = &room->transform();
      }
    // The introduction shows the level again and marks the enemy kind as introduced.
    engine::instantiate(*intro, parent);
  });
}

void GameManager::FirstPlayLevel(int level) {
  ResetFlagNextLevel();
  CurrentLevel = level;
  MakeRoot(level);
  VostrelAnalytic::LogEventLevelStart(level + 1, Utils::currentCoin);
}

void GameManager::FirstPlayHardLevel(int hardLevel, LevelMap*) {
  ResetFlagNextLevel();
  CurrentHardLevel = hardLevel;
  // The stored maximum only rises: with 5 stored, playing 2 leaves it at 5 and playing 6 makes it
  // 6.
  if (Utils::MaxHardLevel() < hardLevel) Utils::MaxHardLevel(hardLevel);
  Utils::CurrentHardLevel(hardLevel);
  MakeRoot(hardLevel);
  VostrelAnalytic::LogEventHardLevelStart(hardLevel + 1, Utils::currentCoin);
}

// The old root is destroyed before its successor is made, so the two do not coexist. When no root
// can be made, Root stays empty and the set-up steps are skipped.
void GameManager::MakeRoot(int level) {
  if (Root) engine::destroyImmediate(Root->gameObject());
  Root.reset();
  if (auto t = PrefabResources::Instance().RootTemplate())
    if (auto root = engine::instantiate(*t)) Root = root->getComponent<LevelRoot>();
  if (!Root) return;
  Root->Setup(level);
  Root->SetupDynamics();
  Root->StartPlaying();
}
