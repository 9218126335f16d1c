/*
 * Runs a stationary shooter, the dragon, that watches an area and fires at living characters in
 * it. While it is enabled and the game has not ended, update() counts the cooldown down and then
 * lets Search() pick the nearest object. A suitable target only starts the attack animation; the
 * shot comes from the animation handler, whose bullet callback calls TryShoot() and whose end
 * callback returns to idle. TryShoot() restarts the cooldown, which holds the next search back.
 * DoBreak() disables all this for good and settles the kill with the game manager and the level's
 * manager.
 */
#include "level/enemies/base_cannon.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_manager.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/enemies/cannon_attack_handler.h"
#include "level/enemies/enemy_base.h"
#include "level/enemies/enemy_contacts.h"
#include "level/enemies/head_dragon.h"
#include "level/hero/player_manager.h"
#include "level/hostage/chars_base.h"

VG_REGISTER_COMPONENT(BaseCannon);

using enemy_contacts::playClip;

void BaseCannon::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "stunEffect", stunEffect);
  field(v, "shootSpeed", shootSpeed);
  field(v, "cooldownTime", cooldownTime);
  field(v, "searchCollider", searchCollider);
  field(v, "mainCollider", mainCollider);
  field(v, "searchMask", searchMask);
  field(v, "cannonPrefab", cannonPrefab);
  field(v, "shootLocate", shootLocate);
  field(v, "isEnemy", isEnemy);
  field(v, "rig", rig);
  field(v, "headDragon", headDragon);
  field(v, "handler", handler);
  field(v, "idleName", idleName);
  field(v, "deathName", deathName);
  field(v, "deathIceName", deathIceName);
  field(v, "attackName", attackName);
  field(v, "IsTakeHolyWater", IsTakeHolyWater);
}

void BaseCannon::awake() {
  if (!rig) rig = gameObject().getComponent<engine::Rigidbody2D>();
}

void BaseCannon::start() { OnStart(); }

void BaseCannon::OnStart() {
  // Without a handler neither callback is connected, so attack animations cannot lead to a shot.
  if (!handler) return;
  handler->onBulletAction = [this] { TryShoot(); };
  handler->endAttackAction = [this] { PlayIdleAnimation(); };
}

// --- Animations ------------------------------------------------------------------------------

engine::SceneSkeleton* BaseCannon::Look() const {
  // Callers get null when the handler or its skeleton is absent or not valid, and then skip their
  // animation.
  engine::SceneSkeleton* sk = handler ? handler->skeletonAnimation().get() : nullptr;
  return sk && sk->valid() ? sk : nullptr;
}

void BaseCannon::PlayOn(const std::string& anim, bool loop) {
  engine::SceneSkeleton* sk = Look();
  if (!sk || anim.empty()) return;
  const engine::TrackEntry* cur = sk->state().current(0);
  // Search() asks for the attack on each frame until the shot starts the cooldown. Without this
  // test the animation would restart from its first frame each time and not reach its bullet
  // event.
  if (cur && cur->animationName() == anim && cur->loop() == loop) return;
  if (!sk->data()->findAnimation(anim)) {
    engine::log::warn("dragon \"{}\": no animation \"{}\"", gameObject().name(), anim);
    return;
  }
  sk->state().setAnimation(0, anim, loop);
}

void BaseCannon::PlayIdleAnimation() { PlayOn(idleName, true); }
void BaseCannon::PlayAttackAnimation() { PlayOn(attackName, false); }

void BaseCannon::PlayDeathAnimation() {
  OnPlayDeathAnimation();
  engine::SceneSkeleton* sk = Look();
  if (!sk || deathName.empty() || !sk->data()->findAnimation(deathName)) return;
  // From its first frame, even when it already plays.
  sk->state().setAnimation(0, deathName, false);
}

void BaseCannon::PlayDeathIceAnimation() {
  // A cannon already disabled by DoBreak() keeps its current animation.
  if (!IsDisable) PlayOn(deathIceName, false);
}

void BaseCannon::OnTakeHolyWater(engine::GameObject& holyWater) {
  IsTakeHolyWater = true;
  holyWater.setActive(false);
  playClip(&SoundManager::acTakeSword);
}

// --- Watch and shot --------------------------------------------------------------------------

void BaseCannon::update() {
  if (IsDisable || enemy_contacts::gameEnded()) return;
  // Clamping makes the cooldown land on exactly 0, which the comparison below relies on: 0.01 left
  // and a frame of 0.02 gives 0, not -0.01.
  ShootCooldown = std::max(0.f, ShootCooldown - engine::Time::deltaTime());
  if (ShootCooldown == 0) Search();
}

namespace {

// The character is looked up through the parents, so a collider on a limb counts as dead together
// with its owner.
bool DeadCharacter(const engine::GameObject& o) {
  if (auto* e = o.getComponentInParent<EnemyBase>(); e && e->_charStage == EnemyBase::CHAR_STATE::DIE) return true;
  if (auto* h = o.getComponentInParent<PlayerManager>(); h && h->state == EUnitState::Die) return true;
  if (auto* c = o.getComponentInParent<CharsBase>(); c && c->_charStage == CharsBase::CHAR_STATE::DIE) return true;
  return false;
}

// A part directly beneath a character, or an object tagged as a pin, is measured from its parent.
// A hero at x 4 whose hand collider sits at 4.6 therefore counts as standing at 4.
engine::Vec3 ReferencePosition(const engine::GameObject& o) {
  const engine::GameObject* parent = o.parent();
  if (parent && (parent->getComponent<EnemyBase>() || parent->getComponent<PlayerManager>() ||
                 parent->getComponent<CharsBase>() || o.compareTag(enemy_contacts::kTagPin)))
    return parent->transform().position();
  return o.transform().position();
}

}  // namespace

// Finds the nearest object by horizontal distance and attacks if it is a living character.
// Obstacles compete for nearest as well, so they shield what is behind them: with a wall at
// distance 1 and the hero at 3, the wall is chosen and nothing happens.
void BaseCannon::Search() {
  cachedSearchCollider.clear();
  if (!searchCollider) return;
  engine::ContactFilter2D filter;
  filter.useTriggers = false;
  engine::Physics2D::overlapCollider(*searchCollider, filter, cachedSearchCollider);
  // Empty entries must go before the loop dereferences them, and objects tagged Tag_Win neither
  // draw fire nor block it.
  std::erase_if(cachedSearchCollider, [](const auto& c) { return !c || c->gameObject().compareTag("Tag_Win"); });
  if (cachedSearchCollider.empty()) return;
  const float x = transform().position().x;
  float best = kFarAway;
  // If no candidate qualifies in the loop, the first entry stays chosen and the checks after the
  // loop decide about it, including the one for dead characters.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < cachedSearchCollider.size(); ++i) {
    const engine::GameObject& o = cachedSearchCollider[i]->gameObject();
    const float d = std::abs(ReferencePosition(o).x - x);
    // The strict comparison lets the earlier entry win a tie. Dead characters are passed over, so
    // a body in front does not shield a living one.
    if (d < best && !DeadCharacter(o)) {
      best = d;
      chosen = i;
    }
  }
  engine::Collider2D& c = *cachedSearchCollider[chosen];
  engine::GameObject& o = c.gameObject();
  // The cannon's own collider, walls, chains, ropes and pins end the search here; it does not go
  // on to the next nearest object.
  if (&c == mainCollider.get() || o.compareTag("Wall_Bottom") || o.compareTag(enemy_contacts::kTagChain) ||
      o.compareTag("Rope") || o.compareTag(enemy_contacts::kTagPin) || DeadCharacter(o))
    return;
  if (auto* hero = o.getComponentInParent<PlayerManager>()) {
    if (!hero->IsTakeHolyWater && hero->alive()) PlayAttackAnimation();
  } else if (auto* e = o.getComponentInParent<EnemyBase>()) {
    if (!e->IsTakeHolyWater &&
        (e->_charStage == EnemyBase::CHAR_STATE::PLAYING || e->_charStage == EnemyBase::CHAR_STATE::RUNNING))
      PlayAttackAnimation();
  } else if (auto* ch = o.getComponentInParent<CharsBase>()) {
    if (ch->_charStage == CharsBase::CHAR_STATE::PLAYING || ch->_charStage == CharsBase::CHAR_STATE::RUNNING)
      PlayAttackAnimation();
  }
}

namespace {
// Gathers the colliders on the root and on active objects beneath it. The root counts even when it
// is inactive itself.
void CollidersOf(engine::GameObject& root, std::vector<engine::Collider2D*>& out) {
  root.walk([&](engine::GameObject& o) {
    if (&o != &root && !o.activeSelf()) return false;
    for (auto* c : o.getComponents<engine::Collider2D>()) out.push_back(c);
    return true;
  });
}
}  // namespace

void BaseCannon::TryShoot() {
  // Several bullet events within one cooldown yield a single shot.
  if (ShootCooldown > 0) return;
  // Set before the template is loaded, so a missing fireball also waits out the full cooldown
  // instead of warning on each frame.
  ShootCooldown = cooldownTime;
  playClip(&SoundManager::dragonAttack);
  auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(cannonPrefab.key);
  if (!t) {
    engine::log::warn("dragon \"{}\": no fireball template \"{}\"", gameObject().name(), cannonPrefab.key);
    return;
  }
  engine::Transform* parent = transform().parent();
  const engine::Vec3 at = shootLocate ? shootLocate->transform().position() : transform().position();
  engine::Ref<engine::GameObject> ball = engine::instantiate(*t, at, 0, parent);
  if (!ball) return;
  ball->setActive(true);
  // Along the dragon's own +x when its x scale is 1, along -x when mirrored.
  const engine::Vec3 s = transform().localScale();
  // For an unrotated dragon, a scale of 1 turns {-1, 0} into +x after the negation, and a scale of
  // -1 turns {1, 0} into -x.
  const engine::Vec2 dir = -transform().transformDirection({-s.x, 0});
  auto* body = ball->getComponentInChildren<engine::Rigidbody2D>(true);
  if (body) body->setVelocity(dir * shootSpeed);
  std::vector<engine::Collider2D*> mine, its;
  CollidersOf(gameObject(), mine);
  // The fireball's colliders are taken from its body's object when it has one, otherwise from the
  // instance itself.
  CollidersOf(body ? body->gameObject() : *ball, its);
  // The fireball starts at the dragon, so each pair of their colliders is told to ignore the
  // other; otherwise the shot could strike its own shooter.
  for (auto* a : mine)
    for (auto* b : its) engine::Physics2D::ignoreCollision(*a, *b);
}

// --- Breaking --------------------------------------------------------------------------------

void BaseCannon::DoBreak() {
  IsDisable = true;
  playClip(&SoundManager::dragonDeath);
  if (_isDeath) return;
  _isDeath = true;
  if (mainCollider) enemy_contacts::ToDeadBodyLayer(mainCollider->gameObject());
  auto* g = enemy_contacts::gm();
  if (g) g->SoftButton();
  // A cannon that is not an enemy stops here: it adds no kill, does not take part in the win check
  // and shows no stun effect.
  if (!isEnemy) return;
  if (g) g->EnemyKill++;
  // The cannon leaves the level's list before WinKillLevelWhenCleared() is called. Handles emptied
  // by destroyed cannons are cleared out in the same pass.
  if (auto* map = MapLevelManager::Instance.get())
    std::erase_if(map->allCannonEnemies, [this](const auto& r) { return !r || r.get() == this; });
  enemy_contacts::WinKillLevelWhenCleared();
  if (rig) {
    rig->setVelocity({});
    rig->standUpright();
  }
  if (headDragon) headDragon->gameObject().setActive(false);
  if (stunEffect) stunEffect->setActive(true);
}
