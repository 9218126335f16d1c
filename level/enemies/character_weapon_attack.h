#pragma once
// A weapon trigger that kills the enemy whose collider enters it, holy water or not, while the
// hero lives.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class EnemyBase;

class CharacterWeaponAttack : public engine::Component {
  VG_COMPONENT(CharacterWeaponAttack)
 public:
  engine::Ref<EnemyBase> _enemy;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
