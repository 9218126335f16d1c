/*
 * Registers the wolf meat component, which has no behaviour of its own.
 */
#include "level/items/wolf_meat.h"

VG_REGISTER_COMPONENT(WolfMeat);
