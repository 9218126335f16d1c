#pragma once
// Holy water: the hero who touches it takes it and turns into his holy-water form, immune to
// lava, icy water, gas and most hazards. It then hides and shows its used effect.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody_2d.h"

class EnemyBase;
class BaseCannon;

class HolyWaterItem : public engine::Component {
  VG_COMPONENT(HolyWaterItem)
 public:
  engine::Ref<engine::Rigidbody2D> rig2d;
  engine::Ref<engine::GameObject> effectUsed;
  engine::Ref<EnemyBase> _enemy;
  engine::Ref<BaseCannon> _cannon;
  // The use sound has played.
  bool _flag = false;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void ShowUsed();
};
