/*
 * Kills the linked enemy when one of four tagged kinds of object enters the head trigger.
 */
#include "level/enemies/head_enemy.h"

#include "engine/physics/collider_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/enemies/enemy_contacts.h"

VG_REGISTER_COMPONENT(HeadEnemy);

void HeadEnemy::visit(engine::FieldVisitor& v) { engine::field(v, "enemyBase", enemyBase); }

void HeadEnemy::onTriggerEnter2D(engine::Collider2D& other) {
  EnemyBase* e = enemyBase.get();
  if (!e || e->IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  const bool stone = o.compareTag("Tag_Stone");
  // This must come before the tag test below, which would accept the mine as a stone.
  if (stone && enemy_contacts::LeverBoundMine(o)) return;
  if (stone || o.compareTag("Chest") || o.compareTag("Sword") || o.compareTag("Item")) e->OnDie(EDieReason::Normal);
}
