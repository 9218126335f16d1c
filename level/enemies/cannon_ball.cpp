/*
 * Settles the first contact that counts: the parents of the touched object are searched for a
 * hero, then a hostage, then an enemy, and the ball bursts. The flags on the game manager make
 * each kind of failure reported once, while the victim's own death call doesn't depend on them.
 * After the burst _burst closes the ball to further contacts.
 */
#include "level/enemies/cannon_ball.h"

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "level/controller/game_manager.h"
#include "level/enemies/enemy_base.h"
#include "level/enemies/enemy_contacts.h"
#include "level/hero/player_manager.h"
#include "level/hostage/chars_base.h"

VG_REGISTER_COMPONENT(CannonBall);

void CannonBall::visit(engine::FieldVisitor& v) {
  engine::field(v, "rigidbody2D", rigidbody2D);
  engine::field(v, "explodeEffect", explodeEffect);
}

void CannonBall::onTriggerEnter2D(engine::Collider2D& other) {
  if (_burst) return;
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("ChangeDir") || o.compareTag("Portal")) return;
  auto* g = enemy_contacts::gm();
  if (PlayerManager* hero = o.getComponentInParent<PlayerManager>()) {
    // A hero with holy water is spared, but the ball still bursts on him.
    if (!hero->IsTakeHolyWater) {
      if (g && !g->FlagCharacterDie) {
        g->FlagCharacterDie = true;
        g->FailureButton();
      }
      hero->OnDeath(EDieReason::Normal);
    }
  } else if (CharsBase* her = o.getComponentInParent<CharsBase>()) {
    if (g && !g->FlagHostageDie) {
      g->FlagHostageDie = true;
      g->FailureButton();
    }
    her->OnDie_(true);
  } else if (EnemyBase* e = o.getComponentInParent<EnemyBase>(); e && !e->IsTakeHolyWater) {
    // Returning skips the burst, so the ball flies on through a corpse.
    if (!e->alive()) return;
    if (!_flagVibrate) {
      _flagVibrate = true;
      if (g) g->WarningButton();
    }
    e->OnDie(EDieReason::Normal);
  }
  Burst();
}

void CannonBall::Burst() {
  _burst = true;
  if (explodeEffect) {
    // Moved to the ball's parent first: an effect left under the ball would be destroyed with it
    // instead of lasting kEffectLife.
    explodeEffect->transform().setParent(transform().parent(), true);
    explodeEffect->setActive(true);
    engine::destroy(explodeEffect, kEffectLife);
    enemy_contacts::playClip(&SoundManager::fireBallExplode);
  }
  engine::destroy(gameObject());
}
