#pragma once
// Lava: hardens on a stone, burns the gems the hero must collect (the last one needed costs the
// level) and burns the hero.
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class LavaController : public Unit {
  VG_COMPONENT(LavaController)
 public:
  // Share of burnt gems that show the destroy effect, in percent.
  static constexpr int kGemEffectChance = 11;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;

 private:
  void BurnGem(engine::GameObject& gem);
};
