/*
 * Deactivates arrows and "Trap_Other" objects that enter the wall. An "arrow" is also erased from
 * the controller's `targetCollects`, so the list keeps no entry for a stopped arrow.
 */
#include "level/traps/wall.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "level/controller/game_manager.h"

VG_REGISTER_COMPONENT(Wall);

void Wall::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("arrow")) {
    o.setActive(false);
    if (auto* gm = GameManager::instance.get())
      std::erase_if(gm->targetCollects, [&](const auto& r) { return r.get() == &o; });
  } else if (o.compareTag("Trap_Other")) {
    o.setActive(false);
  }
}
