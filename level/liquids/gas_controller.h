#pragma once
// Poison gas: drifts straight for a second at a time, then takes a new random heading; kills the
// hero it reaches. It never hardens.
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class GasController : public Unit {
  VG_COMPONENT(GasController)
 public:
  static constexpr float kDriftSeconds = 1;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void OnUpdate(float deltaTime) override;
};
