#pragma once
// An ice enemy: icy water leaves it be; lava burns it without the lava effect.
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class EnemyIce : public EnemyBase {
  VG_COMPONENT(EnemyIce)
 public:
  void InitSoundAttack() override;

 protected:
  bool HazardCause(const engine::GameObject& other, EDieReason& cause, bool& lavaExtras) const override;
};
