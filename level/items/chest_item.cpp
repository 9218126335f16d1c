/*
 * Registers the chest marker component, which adds no behaviour to BaseItem.
 */
#include "level/items/chest_item.h"

VG_REGISTER_COMPONENT(ChestItem);
