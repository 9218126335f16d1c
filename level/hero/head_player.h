#pragma once
// The hero's head: a stone or a falling sword landing on it kills the hero, lava reaching it
// burns the hero; holy water protects from both.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class PlayerManager;

class HeadPlayer : public engine::Component {
  VG_COMPONENT(HeadPlayer)
 public:
  engine::Ref<PlayerManager> pPlayer;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
