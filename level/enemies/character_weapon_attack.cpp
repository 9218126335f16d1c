/*
 * Kills an enemy on trigger contact unless the hero is present and dead.
 */
#include "level/enemies/character_weapon_attack.h"

#include "engine/physics/collider_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"

VG_REGISTER_COMPONENT(CharacterWeaponAttack);

void CharacterWeaponAttack::onTriggerEnter2D(engine::Collider2D& other) {
  auto* hero = PlayerManager::Instance.get();
  if (hero && hero->state == EUnitState::Die) return;
  // Only the collider's own object is searched, not its parents.
  _enemy = other.gameObject().getComponent<EnemyBase>();
  if (EnemyBase* e = _enemy.get()) e->OnDie(EDieReason::Normal);
}
