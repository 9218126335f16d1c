#pragma once
// The trigger on the dragon's head: a stone, chest or item dropped on it breaks the dragon unless
// it drank holy water; a mine bound to a lever does not count.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class BaseCannon;

class HeadDragon : public engine::Component {
  VG_COMPONENT(HeadDragon)
 public:
  engine::Ref<BaseCannon> enemyBase;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
