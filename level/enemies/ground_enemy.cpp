/*
 * Turns lava or ice entering the feet trigger into the death of the linked enemy.
 */
#include "level/enemies/ground_enemy.h"

#include "engine/physics/collider_2d.h"
#include "level/enemies/enemy_base.h"

VG_REGISTER_COMPONENT(GroundEnemy);

void GroundEnemy::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "enemyBase", enemyBase);
  field(v, "dieByFire", dieByFire);
  field(v, "dieByIce", dieByIce);
}

void GroundEnemy::onTriggerEnter2D(engine::Collider2D& other) {
  EnemyBase* e = enemyBase.get();
  if (!e || e->IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  // With dieByFire off, lava falls through to the ice test, fails it and does nothing.
  if (o.compareTag("Trap_Lava") && dieByFire)
    e->OnDie(EDieReason::Fire);
  else if (o.compareTag("Ice") && dieByIce)
    e->OnDie(EDieReason::Ice);
}
