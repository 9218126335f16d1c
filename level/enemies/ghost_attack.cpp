/*
 * Turns a body entering the zone into a ghost attack and a delayed kill. Each accepted victim goes
 * through Strike, which plays the attack and restarts the single idle timer, and then gets a kill
 * timer of its own. Kill timers are not tracked, so CancelIdle leaves them running.
 */
#include "level/enemies/ghost_attack.h"

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "level/enemies/enemy_base.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"

VG_REGISTER_COMPONENT(GhostAttack);

void GhostAttack::visit(engine::FieldVisitor& v) { engine::field(v, "enemyBase", enemyBase); }

void GhostAttack::CancelIdle() {
  if (_pending) engine::Engine::current().timers().cancel(_disposable);
  _pending = false;
}

void GhostAttack::Strike() {
  if (EnemyBase* ghost = enemyBase.get()) ghost->PlayAttack(false);
  // The old timer goes first, so only the last strike counts: strikes at 0 s and 0.6 s bring idle
  // at 1.6 s, not at 1 s.
  CancelIdle();
  _pending = true;
  _disposable = engine::Engine::current().timers().after(*this, kIdleDelay, [this] {
    _pending = false;
    if (EnemyBase* ghost = enemyBase.get()) ghost->PlayIdle();
  });
}

void GhostAttack::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  auto& timers = engine::Engine::current().timers();
  if (o.compareTag("BodyPlayer"))
    if (PlayerManager* hero = o.getComponentInParent<PlayerManager>();
        hero && hero->state == EUnitState::Playing && !hero->IsTakeHolyWater) {
      Strike();
      // The timer holds a Ref and tests it when it fires, because the hero may be gone by then.
      // His state and holy water are checked only on entry.
      engine::Ref<PlayerManager> h(hero);
      timers.after(*this, kKillDelay, [h] {
        if (PlayerManager* p = h.get()) p->OnDeath(EDieReason::Normal);
      });
    }
  if (HostageManager* her = o.getComponent<HostageManager>(); her && her->_charStage == CharsBase::CHAR_STATE::PLAYING) {
    Strike();
    engine::Ref<HostageManager> h(her);
    timers.after(*this, kKillDelay, [h] {
      if (HostageManager* p = h.get()) p->OnDie_(true);
    });
  }
  // The enemy owning the collider, the collider's own object included, but never the ghost itself.
  if (o.compareTag("Enemy") || o.compareTag("Wolf"))
    if (EnemyBase* e = o.getComponentInParent<EnemyBase>();
        e && e != enemyBase.get() && e->alive() && !e->IsTakeHolyWater) {
        Strike();
        engine::Ref<EnemyBase> victim(e);
        timers.after(*this, kKillDelay, [victim] {
          if (EnemyBase* p = victim.get()) p->OnDie(EDieReason::Normal);
        });
    }
}
