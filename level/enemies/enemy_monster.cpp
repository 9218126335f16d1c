/*
 * Registers the monster kind, whose behaviour is all inherited from EnemyBase.
 */
#include "level/enemies/enemy_monster.h"

VG_REGISTER_COMPONENT(EnemyMonster);

