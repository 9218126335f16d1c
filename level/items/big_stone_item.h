#pragma once
// A big stone: falls onto what is below it; landing on an enemy cannon breaks the cannon.
#include "engine/core/registry.h"
#include "level/items/base_item.h"

class BigStoneItem : public BaseItem, public IFallingStone {
  VG_COMPONENT(BigStoneItem)
 public:
  void onCollisionEnter2D(const engine::Collision2D& c) override;
};
