/*
 * Registers the melee kind, whose behaviour is all inherited from EnemyBase.
 */
#include "level/enemies/enemy_melee.h"

VG_REGISTER_COMPONENT(EnemyMelee);

