#pragma once
// A melee enemy: walks to what it sees and strikes it on its animation's strike event (authored MELEE).
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class EnemyMelee : public EnemyBase {
  VG_COMPONENT(EnemyMelee)
};
