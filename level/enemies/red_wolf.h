#pragma once
// The red wolf: an enemy that hunts the hero and the hostage and is drawn to meat. It looks left
// and right like every enemy, walks to the hero, the hostage or meat it sees and bites what is in
// reach; meat on its attack line stops it for good: it eats and does nothing else. Other enemies
// attack it; hazards kill it as any enemy.
#include <string>

#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class RedWolf : public EnemyBase {
  VG_COMPONENT(RedWolf)
 public:
  std::string eatAnimationName;
  engine::LayerMask layerMaskMeat;
  bool _flagEat = false;
  engine::RaycastHit2D _hitMeat;
  bool _flagMove = false;

  void visit(engine::FieldVisitor& v) override;
  void OnMoveToTarget() override;
  void OnPrepareAttack() override;
  void OnDie(EDieReason dieReason) override;

 protected:
  void OnStart() override;
  void OnFixedStep() override;

 private:
  // What a look line's object gives: true for the hero, the hostage and meat (a target).
  bool Sight(engine::GameObject& o);
  void Bite();
};
