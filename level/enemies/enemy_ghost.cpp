/*
 * Enters the ghost in the level's enemy list and runs its death, where gravity is switched on so
 * that the floating body falls.
 */
#include "level/enemies/enemy_ghost.h"

#include "level/controller/map_level_manager.h"
#include "level/enemies/enemy_contacts.h"
#include "level/enemies/ghost_attack.h"

VG_REGISTER_COMPONENT(EnemyGhost);

void EnemyGhost::visit(engine::FieldVisitor& v) {
  EnemyBase::visit(v);
  engine::field(v, "ghostAttack", ghostAttack);
}

void EnemyGhost::OnStart() {
  InitSoundAttack();
  if (auto* map = MapLevelManager::Instance.get()) map->lstAllEnemies.emplace_back(this);
}

void EnemyGhost::OnDie(EDieReason dieReason) {
  if (alive()) {
    // A pending return to idle would otherwise play over the death animation.
    if (ghostAttack) ghostAttack->CancelIdle();
    if (rig) rig->setGravityScale(1);
    FallDead(dieReason);
    if (gGround) enemy_contacts::ToDeadBodyLayer(*gGround);
    CountDeath();
  }
  // Outside the alive() test, so a repeated call still hides the zone.
  if (ghostAttack && ghostAttack->gameObject().activeSelf()) ghostAttack->gameObject().setActive(false);
}
