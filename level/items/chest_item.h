#pragma once
// Marks a chest as an item (its behaviour is the Chest component beside it).
#include "engine/core/registry.h"
#include "level/items/base_item.h"

class ChestItem : public BaseItem {
  VG_COMPONENT(ChestItem)
};
