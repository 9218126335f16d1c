#pragma once
// Base of the level's items (stones, chests, bombs). A falling item that lands on an enemy
// cannon breaks it.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "level/items/item_markers.h"

namespace engine {
class GameObject;
}

class BaseItem : public engine::Component, public virtual IItem, public virtual IMapObject {
  VG_COMPONENT(BaseItem)
 public:
  // Breaks the cannon (an IDieByFallingStone) on `other` or one of its ancestors unless it is
  // already disabled; any contact counts, whatever its speed.
  static void BreakCannonOn(engine::GameObject& other);
};
