/*
 * Runs the wolf's physics step, bite and death. A step looks for a target and walks to it, then
 * casts the attack line: a character there goes to OnPrepareAttack, otherwise meat there starts
 * the eating. OnPrepareAttack only starts the animation and stores who was hit; the harm comes
 * later, when the animation event reaches Bite through eventHandle. Sight leaves its choice in
 * target and _isCanMoveToTarget, which the step reads before calling OnMoveToTarget.
 */
#include "level/enemies/red_wolf.h"

#include "app/sound/sound_manager.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/enemies/enemy_contacts.h"
#include "level/enemies/enemy_handle_event.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(RedWolf);

using enemy_contacts::gameEnded;
using enemy_contacts::playClip;

void RedWolf::visit(engine::FieldVisitor& v) {
  EnemyBase::visit(v);
  using engine::field;
  field(v, "eatAnimationName", eatAnimationName);
  field(v, "layerMaskMeat", layerMaskMeat);
}

void RedWolf::OnStart() {
  if (auto* map = MapLevelManager::Instance.get()) map->lstAllEnemies.emplace_back(this);
  // Subscribed before the skeleton test, since the bite needs only eventHandle; without one the
  // attack plays but Bite never runs.
  if (eventHandle) eventHandle->actionAttack.subscribe(*this, [this] { Bite(); });
  if (!saPlayer || !saPlayer->valid()) return;
  _startToken = saPlayer->state().onStart.subscribe(*this, [this](const engine::TrackEntry& e) {
    ReturnToIdleAfterAttack(std::string(e.animationName()));
  });
  _startSubscribed = true;
}

// The result says what the object is, the flag whether to walk to it. A dead hostage gives true
// with the flag false, so the wolf neither walks to her nor is sent to idle.
bool RedWolf::Sight(engine::GameObject& o) {
  if (HostageManager* her = enemy_contacts::HostageOf(o)) {
    _isCanMoveToTarget = her->_charStage != CharsBase::CHAR_STATE::DIE;
  } else if (o.compareTag("BodyPlayer")) {
    auto* hero = PlayerManager::Instance.get();
    _isCanMoveToTarget = hero && hero->state != EUnitState::Die;
  } else if (o.compareTag("Meat")) {
    _isCanMoveToTarget = true;
  } else {
    _isCanMoveToTarget = false;
    return false;
  }
  target = &o;
  return true;
}

void RedWolf::OnFixedStep() {
  if (_flagEat || !alive() || gameEnded()) return;
  HitDownMapObject();
  if (!hitDown || !Look()) return;
  if (!hitPlayer) {
    if (hit2D) {
      _flagMove = false;
      engine::GameObject& o = hit2D.collider->gameObject();
      if (!o.compareTag(enemy_contacts::kTagPin) && !o.compareTag(enemy_contacts::kTagChain)) {
        if (Sight(o))
          _flagMove = true;
        else
          PlayIdle();
      }
      if (_isCanMoveToTarget) OnMoveToTarget();
    }
    // This line is read second, so with a target on both lines its target and direction replace
    // those from hit2D.
    engine::GameObject* r = hit2D_1 ? &hit2D_1.collider->gameObject() : nullptr;
    if (r && !r->compareTag(enemy_contacts::kTagPin) && !r->compareTag(enemy_contacts::kTagChain)) {
      if (Sight(*r) && _isCanMoveToTarget) OnMoveToTarget();
    } else if (_isCanMoveToTarget && !_flagMove) {
      // A pin or chain counts as an empty line here. If hit2D meets a pin and hit2D_1 meets
      // nothing, a walk begun in an earlier step ends here.
      _isCanMoveToTarget = false;
      Stop();
      PlayIdle();
    }
  }
  CastAttackLine();
  if (hitPlayer) {
    OnPrepareAttack();
    return;
  }
  _hitMeat = engine::Physics2D::linecast(_vStart, _vEnd, layerMaskMeat);
  if (_hitMeat && !_flagEat) {
    // From now on each step returns at its first test. The meat vanishes at once while the
    // animation loops; if the animation is missing, the wolf still stops and the meat still goes.
    _flagEat = true;
    Stop();
    if (saPlayer && saPlayer->valid() && !eatAnimationName.empty() && saPlayer->data()->findAnimation(eatAnimationName))
      saPlayer->state().setAnimation(0, eatAnimationName, true);
    _hitMeat.collider->gameObject().setActive(false);
  }
}

void RedWolf::OnMoveToTarget() {
  if (!target) return;
  const float x = transform().position().x, tx = target->transform().position().x;
  // A wolf at x 2 with a target at 5 gets scale 1 and velocity +moveSpeed; at equal x it turns
  // left.
  if (saPlayer && saPlayer->valid()) saPlayer->skeleton().setScaleX(x < tx ? 1.f : -1.f);
  if (rig) rig->setVelocity({x < tx ? moveSpeed : -moveSpeed, 0});
  PlayMove(true);
}

void RedWolf::OnPrepareAttack() {
  Stop();
  if (hitPlayer) {
    engine::GameObject& o = hitPlayer.collider->gameObject();
    PlayerManager* hero = PlayerManager::Instance.get();
    const bool sword = hero && hero->IsTakeSword, holy = hero && hero->IsTakeHolyWater;
    if (!sword && !holy) {
      PlayAttack(false);
      // Both are overwritten on each attack, so the character that was not hit becomes null and
      // Bite cannot act on an earlier victim.
      hostageTarget = o.getComponentInParent<HostageManager>();
      playerTarget = o.getComponentInParent<PlayerManager>();
      return;
    }
    // No mark: while the sword-bearer stays in reach the wolf hands itself to him every step.
    if (sword && !holy) hero->OnAttackEnemy(this);
  }
  PlayIdle();
}

void RedWolf::Bite() {
  playClip(&SoundManager::wolfAttack);
  auto* g = enemy_contacts::gm();
  PlayerManager* hero = PlayerManager::Instance.get();
  if (playerTarget && hero && hero->state != EUnitState::Die) {
    // While the flag stays set, further bites do not call FailureButton again.
    if (g && !g->FlagCharacterDie) {
      g->FlagCharacterDie = true;
      g->FailureButton();
    }
    // The rules leave a won level won.
    if (auto* rules = LevelRules::Current()) rules->KillHero(EDieReason::Normal);
  } else if (HostageManager* her = hostageTarget.get(); her && her->_charStage != CharsBase::CHAR_STATE::DIE) {
    if (g && !g->FlagHostageDie) {
      g->FlagHostageDie = true;
      g->FailureButton();
    }
    if (HostageManager* h = HostageManager::instance.get()) h->OnDie_(true);
  }
}

void RedWolf::OnDie(EDieReason dieReason) {
  if (!alive()) return;
  FallDead(dieReason);
  if (skull) skull->setActive(true);
  if (auto* g = enemy_contacts::gm()) g->EnemyKill++;
  // Leaving the list must precede the win check below, which needs it empty; dead references are
  // dropped too, as they would also hold the win back.
  if (auto* map = MapLevelManager::Instance.get())
    std::erase_if(map->lstAllEnemies, [this](const auto& r) { return !r || r.get() == this; });
  if (gGround) enemy_contacts::ToDeadBodyLayer(*gGround);
  playClip(&SoundManager::wolfDie);
  enemy_contacts::WinKillLevelWhenCleared();
}
