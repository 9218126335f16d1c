#pragma once
// A ranged enemy: never walks, shoots arrows at what it sees; its strike sound is the shot's.
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class EnemyRange : public EnemyBase {
  VG_COMPONENT(EnemyRange)
 public:
  void InitSoundAttack() override;
};
