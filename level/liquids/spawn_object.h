#pragma once
// A liquid group: its particles and kind. Lava announces itself; gas drifts once per frame.
//
// Authoring: a group may list its particles in gGems, or leave the list empty and have them
// gathered from its children, or fill a box with copies of one particle template:
//   {"type": "SpawnObject", "_spawnType": "LAVA", "unitPrefab": "LavaUnit", "fillSize": [2, 1], "spacing": 0.2}
// fills fillSize with particles "spacing" apart (odd rows shifted half a step), centred on the
// group.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "level/controller/map_level_manager.h"
#include "level/liquids/unit.h"

class SpawnObject : public engine::Component {
  VG_COMPONENT(SpawnObject)
 public:
  static constexpr float kLavaSoundDelay = 0.2f;

  std::vector<engine::Ref<Unit>> gGems;
  MapLevelManager::SPAWNTYPE _spawnType = MapLevelManager::SPAWNTYPE::WATER;
  engine::AssetKey unitPrefab = engine::templateKey();
  engine::Vec2 fillSize;
  float spacing = 0.2f;

  void visit(engine::FieldVisitor& v) override;
  // A group with no particle template, no listed particles and nothing under it is a fault.
  LoadProblem checkLoaded() const override;
  void awake() override;
  void start() override;
  void update() override;
};
