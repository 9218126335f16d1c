#pragma once
// A per-level holder made from the PrefabResources asset at every level start; carried items are
// parented to it and it carries the finger slicer.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class FingerSlicer;

class LevelRoot : public engine::Component {
  VG_COMPONENT(LevelRoot)
 public:
  engine::Ref<FingerSlicer> slicer;
  int levelIndex = 0;

  FingerSlicer* Slicer() const { return slicer.get(); }
  int LevelIndex() const { return levelIndex; }
  void Setup(int level) { levelIndex = level; }
  void SetupDynamics() {}
  void StartPlaying() {}
  void StopPlaying() {}

  void visit(engine::FieldVisitor& v) override;
};
