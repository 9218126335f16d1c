#pragma once
// The dragon placed in levels: an enemy dragon is listed for kill levels; it answers bombs and
// drinks holy water, after which only the hero's strike and a big stone, chest or room item
// falling on it break it.
#include <string>

#include "engine/core/registry.h"
#include "level/enemies/base_cannon.h"
#include "level/items/item_markers.h"
#include "level/traps/i_explode_receiver.h"

class Cannon : public BaseCannon, public IDieByFallingStone, public IExplodeReceiver {
  VG_COMPONENT(Cannon)
 public:
  std::string eatHolyWater, idleHolyWater, attackHolyWater;

  Cannon() { cooldownTime = kDefaultCooldown; }
  void visit(engine::FieldVisitor& v) override;
  void PlayIdleAnimation() override;
  void PlayAttackAnimation() override;
  void OnTakeHolyWater(engine::GameObject& holyWater) override;
  void OnExplodedAt(const engine::Ref<BombItem>& bomb) override;
  void PlayApear();
  void onCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void OnStart() override;
};
