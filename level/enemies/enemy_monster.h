#pragma once
// A monster: turns to and runs at what it sees without being moved by its own code (authored MONSTER).
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class EnemyMonster : public EnemyBase {
  VG_COMPONENT(EnemyMonster)
};
