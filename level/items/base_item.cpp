/*
 * Climbs from the touched object through its parents to the nearest live IDieByFallingStone
 * component, and breaks it if it is a cannon still in use.
 */
#include "level/items/base_item.h"

#include "engine/core/game_object.h"
#include "level/enemies/base_cannon.h"

VG_REGISTER_COMPONENT(BaseItem);

void BaseItem::BreakCannonOn(engine::GameObject& other) {
  for (engine::GameObject* o = &other; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->alive() || !dynamic_cast<IDieByFallingStone*>(c.get())) continue;
      auto* cannon = dynamic_cast<BaseCannon*>(c.get());
      if (cannon && !cannon->IsDisable) {
        cannon->PlayDeathAnimation();
        cannon->DoBreak();
      }
      // The first match ends the search, cannon or not.
      return;
    }
  }
}
