/*
 * Registers the component type and adds no behaviour of its own.
 */
#include "level/chest_item.h"

VG_REGISTER_COMPONENT(ChestItem);
