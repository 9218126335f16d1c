/*
 * Registers the falling stone component, which adds no behaviour to BaseItem.
 */
#include "level/items/falling_stone.h"

VG_REGISTER_COMPONENT(FallingStone);
