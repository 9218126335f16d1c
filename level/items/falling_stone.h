#pragma once
// A stone that falls; the hero tells it apart by its object name "FallingStone".
#include "engine/core/registry.h"
#include "level/items/base_item.h"

class FallingStone : public BaseItem {
  VG_COMPONENT(FallingStone)
};
