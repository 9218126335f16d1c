#pragma once
// Icy water: hardens on lava and on stones (not on falling stones) and freezes the hero.
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class IceWaterController : public Unit {
  VG_COMPONENT(IceWaterController)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;
};
