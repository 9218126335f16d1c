#pragma once
// A lava enemy: lava leaves it be; icy water freezes it.
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class EnemyLava : public EnemyBase {
  VG_COMPONENT(EnemyLava)
 public:
  void InitSoundAttack() override;

 protected:
  bool HazardCause(const engine::GameObject& other, EDieReason& cause, bool& lavaExtras) const override;
};
