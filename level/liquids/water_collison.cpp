/*
 * Turns water to stone on contact and hardens the lava or icy water it meets. There is no early
 * return for a hardened particle: ChangeStone ignores repeats by itself, and the other particle
 * must still be hardened.
 */
#include "level/liquids/water_collison.h"

#include "engine/physics/collision_2d.h"
#include "level/liquids/child_unit.h"
#include "level/controller/game_manager.h"

VG_REGISTER_COMPONENT(WaterCollison);

namespace {
// Hardens the particle behind a tagged trigger child, when it has one.
void HardenOwner(engine::Collider2D& other, bool isIce) {
  // A tagged collider without a ChildUnit, or with an empty link, is left as it is while the water
  // still hardens.
  if (auto* cu = other.gameObject().getComponent<ChildUnit>())
    if (auto* u = cu->myUnit.get()) u->ChangeStone(isIce);
}
}  // namespace

void WaterCollison::visit(engine::FieldVisitor& v) {
  Unit::visit(v);
  engine::field(v, "_flagVibrate", _flagVibrate);
}

void WaterCollison::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("Ice")) {
    HardenOwner(other, true);
    ChangeStone(true);
  } else if (o.compareTag("Trap_Lava")) {
    HardenOwner(other, false);
    ChangeStone(false);
  } else if (IsHardeningStone(other)) {
    // Limits this particle to one request; the 0.2 s guard in StoneEffects limits the particles
    // together.
    if (!_flagVibrate) {
      _flagVibrate = true;
      if (auto* gm = GameManager::instance.get()) gm->VibrateStone();
    }
    ChangeStone(IsIceStone(other));
  }
}

void WaterCollison::onCollisionExit2D(const engine::Collision2D& c) {
  if (auto* gm = GameManager::instance.get()) OnPinLeaves(c.gameObject(), gm->FlagSoundWaterStickbarrie);
}
