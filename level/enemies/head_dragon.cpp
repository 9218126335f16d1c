/*
 * Breaks the linked dragon when a heavy object enters the head trigger, playing its death
 * animation first.
 */
#include "level/enemies/head_dragon.h"

#include "engine/physics/collider_2d.h"
#include "level/enemies/base_cannon.h"
#include "level/enemies/enemy_contacts.h"

VG_REGISTER_COMPONENT(HeadDragon);

void HeadDragon::visit(engine::FieldVisitor& v) { engine::field(v, "enemyBase", enemyBase); }

void HeadDragon::onTriggerEnter2D(engine::Collider2D& other) {
  BaseCannon* dragon = enemyBase.get();
  if (!dragon || dragon->IsDisable || dragon->IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  const bool stone = o.compareTag("Tag_Stone");
  // Only an object tagged as stone is tested as a mine; a chest or item goes straight on to the
  // break.
  if (stone && enemy_contacts::LeverBoundMine(o)) return;
  if (!stone && !o.compareTag("Chest") && !o.compareTag("Item")) return;
  dragon->PlayDeathAnimation();
  dragon->DoBreak();
}
