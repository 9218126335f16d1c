#pragma once
// The manager on every level template: the quest, its target, the key pins that hold the hero,
// the living enemies and cannons and the gem set. `Instance` is the newest one created.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "foundation/instance_field.h"

class StickBarrier;
class EnemyBase;
class BaseCannon;
class GemHandles;

class MapLevelManager : public engine::Component {
  VG_COMPONENT(MapLevelManager)
 public:
  enum class QUEST_TYPE : int { NONE = 0, COLLECT = 1, KILL = 2, SAVE_HOSTAGE = 3, OPEN_CHEST = 4, ALL = 5, COLLECT_ROOM_ITEM = 6 };
  // Kinds of liquid and particle units of the level's spawners.
  enum class SPAWNTYPE : int { WATER = 0, LAVA = 1, STONE = 2, GEMS = 3, GAS = 4, IceWater = 5 };

  static inline InstanceField<MapLevelManager> Instance;

  engine::Ref<engine::GameObject> trHostage;
  engine::Ref<engine::GameObject> trGems;
  QUEST_TYPE questType = QUEST_TYPE::NONE;
  engine::Ref<engine::GameObject> trTarget;
  // Key pins: the hero walks only once none is left.
  std::vector<engine::Ref<StickBarrier>> lstAllStick;
  // The key-pin list was gathered when the level was authored; otherwise the level gathers it
  // from its key pins when it is created.
  bool loadListStick = false;
  std::vector<engine::Ref<EnemyBase>> lstAllEnemies;
  std::vector<engine::Ref<BaseCannon>> allCannonEnemies;
  engine::Ref<GemHandles> GemSpawnObject;
  // Why this level may be won by pulling every pin at once (a tutorial's first steps); empty for
  // a puzzle. Read by the level checker only.
  std::string tutorial;

  // Told when the level reports its end (true: won), for whoever watches the outcome.
  engine::Event<bool> outcomeReported;

  void visit(engine::FieldVisitor& v) override;
  // The quest's target must be named where the quest cannot find one itself.
  LoadProblem checkLoaded() const override;
  void awake() override;
  void start() override;

  // The win and lose panels.
  void OnWin();
  void OnLose();
  void OnClearMap() {}
  // A given gem set becomes the level's; with none, the first gem set beneath the level is taken
  // while the level has none.
  void FetchGemObject(GemHandles* spawn);

  // Removes a key pin from the list; false when it was not listed.
  bool RemoveKeyStick(const StickBarrier& stick);
  bool HasKeySticks() const;

 private:
  void GatherKeySticks();
};

VG_ENUM_NAMES(MapLevelManager::QUEST_TYPE, {"NONE", 0}, {"COLLECT", 1}, {"KILL", 2}, {"SAVE_HOSTAGE", 3},
              {"OPEN_CHEST", 4}, {"ALL", 5}, {"COLLECT_ROOM_ITEM", 6});
VG_ENUM_NAMES(MapLevelManager::SPAWNTYPE, {"WATER", 0}, {"LAVA", 1}, {"STONE", 2}, {"GEMS", 3}, {"GAS", 4},
              {"IceWater", 5});
