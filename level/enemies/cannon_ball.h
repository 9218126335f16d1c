#pragma once
// The dragon's fireball: kills the hero, the hostage or a living enemy it meets (not one holding
// holy water), passes through direction markers, portals and corpses, and bursts on everything
// else.
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/controller/level_object.h"

class CannonBall : public LevelObject {
  VG_COMPONENT(CannonBall)
 public:
  static constexpr float kEffectLife = 1.f;

  engine::Ref<engine::Rigidbody2D> rigidbody2D;
  engine::Ref<engine::GameObject> explodeEffect;
  bool _flagVibrate = false;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Burst();
  bool _burst = false;
};
