#pragma once
// The component on the root of every level template: which authored level it holds.
#include "engine/core/registry.h"
#include "level/controller/level_object.h"

class LevelMap : public LevelObject {
  VG_COMPONENT(LevelMap)
 public:
  // Zero-based index of the authored level this template is; set whenever the asset bridge hands
  // the template over.
  int CurrentLevelIndex = 0;

  void SetLevelLoaded(int levelIndex) { CurrentLevelIndex = levelIndex; }
  void StartPlaying() override;
  void StopPlaying() override;
  void visit(engine::FieldVisitor& v) override { engine::field(v, "CurrentLevelIndex", CurrentLevelIndex); }
};
