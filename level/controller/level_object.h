#pragma once
// Base of the level pieces: hooks a level object offers for spawning into a level root and for
// the start and stop of play. They do nothing here; the level map passes the play hooks on.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

class LevelRoot;

class LevelObject : public engine::Component {
  VG_COMPONENT(LevelObject)
 public:
  engine::Ref<LevelRoot> Root;

  void OnSpawnedInRoot(LevelRoot& root);
  virtual void OnSpawned() {}
  virtual void StartPlaying() {}
  virtual void StopPlaying() {}
};
