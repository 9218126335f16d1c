/*
 * Deactivates the arrow when it enters a collider tagged BodyPlayer, Enemy, Hostage or Wolf; other
 * tags leave it active.
 */
#include "level/traps/arrow_trap_arrow.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

VG_REGISTER_COMPONENT(ArrowTrapArrow);

void ArrowTrapArrow::onTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (o.compareTag("BodyPlayer") || o.compareTag("Enemy") || o.compareTag("Hostage") || o.compareTag("Wolf"))
    gameObject().setActive(false);
}
