#pragma once
// A ghost: floats where it is placed, neither looks nor walks, and strikes only through its
// strike zone (GhostAttack). Killed, it falls, shows no skull and its zone goes.
#include "engine/core/registry.h"
#include "level/enemies/enemy_base.h"

class GhostAttack;

class EnemyGhost : public EnemyBase {
  VG_COMPONENT(EnemyGhost)
 public:
  engine::Ref<GhostAttack> ghostAttack;

  void visit(engine::FieldVisitor& v) override;
  void OnMoveToTarget() override {}
  void OnPrepareAttack() override {}
  void OnDie(EDieReason dieReason) override;

 protected:
  void OnStart() override;
  void OnFixedStep() override {}
};
