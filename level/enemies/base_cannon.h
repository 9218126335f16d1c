#pragma once
// Base of the enemy cannons (the dragon): breaking it and its death animation. The level's list
// of living cannons holds these.
#include "engine/core/registry.h"
#include "level/controller/level_object.h"

class BaseCannon : public LevelObject {
  VG_COMPONENT(BaseCannon)
 public:
  // Broken (set first thing when it breaks).
  bool IsDisable = false;

  void start() override;
  void PlayDeathAnimation();
  void DoBreak();

 protected:
  // The cannon kinds play their own death animation.
  virtual void OnPlayDeathAnimation() {}
};
