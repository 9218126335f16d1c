#pragma once
// A trigger on an enemy's head: a stone, chest, sword or item dropped on it kills the enemy,
// unless it drank holy water; a mine bound to a lever does not count.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class EnemyBase;

class HeadEnemy : public engine::Component {
  VG_COMPONENT(HeadEnemy)
 public:
  engine::Ref<EnemyBase> enemyBase;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
