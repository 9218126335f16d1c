#pragma once
// The ghost's strike zone (a trigger). A standing hero, a playing hostage or a living enemy that
// enters it is struck: the ghost attacks and the victim dies 0.2 s later, even when the ghost is
// killed meanwhile (the kills belong to the zone, which is only hidden). The ghost idles again
// 1 s after its last strike.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/timer_service.h"

class EnemyBase;

class GhostAttack : public engine::Component {
  VG_COMPONENT(GhostAttack)
 public:
  static constexpr float kKillDelay = 0.2f;
  static constexpr float kIdleDelay = 1.f;

  engine::Ref<EnemyBase> enemyBase;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  // Drops the pending return to idle.
  void CancelIdle();

 private:
  void Strike();
  engine::TimerService::Id _disposable = 0;
  bool _pending = false;
};
