#pragma once
// A trigger on an enemy's feet: lava under them burns it, icy water freezes it (each switchable),
// unless it drank holy water.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class EnemyBase;

class GroundEnemy : public engine::Component {
  VG_COMPONENT(GroundEnemy)
 public:
  engine::Ref<EnemyBase> enemyBase;
  bool dieByFire = true;
  bool dieByIce = true;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
