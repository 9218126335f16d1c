/*
 * Registers the group marker with the engine and adds nothing else.
 */
#include "level/enemies/enemy_manager.h"

VG_REGISTER_COMPONENT(EnemyManager);
