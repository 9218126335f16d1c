/*
 * Carries an enemy from sight through attack to death. Each physics step checks the footing, looks
 * along two lines for a target, then casts an attack line; the hits are kept in members that later
 * steps and the strike read. Starting an attack animation hurts nobody: the melee strike waits for
 * the event handler's action and the arrow for a skeleton event, both subscribed in OnStart.
 * Timers bring the enemy back to idle, without which the same attack could not start again. OnDie
 * does its work once per enemy.
 */
#include "level/enemies/enemy_base.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "foundation/util_ex.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/enemies/enemy_contacts.h"
#include "level/enemies/enemy_handle_event.h"
#include "level/enemies/red_wolf.h"
#include "level/hero/player_manager.h"
#include "level/hostage/hostage_manager.h"
#include "level/pools/object_pooler_manager.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(EnemyBase);

using enemy_contacts::gameEnded;
using enemy_contacts::gm;
using enemy_contacts::playClip;

void EnemyBase::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "skull", skull);
  field(v, "enemyType", enemyType);
  field(v, "_charStage", _charStage);
  field(v, "saPlayer", saPlayer);
  field(v, "str_idle", str_idle);
  field(v, "str_Att", str_Att);
  field(v, "str_Run", str_Run);
  field(v, "dieAnimation", dieAnimation);
  field(v, "dieFireAnimation", dieFireAnimation);
  field(v, "dieIceAnimation", dieIceAnimation);
  field(v, "eatHolyWater", eatHolyWater);
  field(v, "idleHolyWater", idleHolyWater);
  field(v, "attackHolyWater", attackHolyWater);
  field(v, "runHolyWater", runHolyWater);
  field(v, "moveSpeed", moveSpeed);
  field(v, "rig", rig);
  field(v, "lmColl", lmColl);
  field(v, "lmPlayer", lmPlayer);
  field(v, "lmMapObject", lmMapObject);
  field(v, "layerWolf", layerWolf);
  field(v, "gGround", gGround);
  field(v, "body", body);
  field(v, "head", head);
  field(v, "eventHandle", eventHandle);
  field(v, "center", center);
  field(v, "left", left);
  field(v, "right", right);
  field(v, "ground", ground);
  field(v, "leftAttack", leftAttack);
  field(v, "rightAttack", rightAttack);
  field(v, "IsTakeHolyWater", IsTakeHolyWater);
}

void EnemyBase::awake() {
  if (!rig) rig = gameObject().getComponent<engine::Rigidbody2D>();
}

// --- Start -----------------------------------------------------------------------------------

void EnemyBase::start() { OnStart(); }

void EnemyBase::OnStart() {
  DeathMark = false;
  InitSoundAttack();
  if (auto* map = MapLevelManager::Instance.get()) {
    auto& list = map->lstAllEnemies;
    if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
      list.emplace_back(this);
  }
  // Without a valid skeleton nothing below is subscribed, so no event brings a strike or a shot,
  // though the enemy is already listed.
  if (!saPlayer || !saPlayer->valid()) return;
  auto& st = saPlayer->state();
  st.onEvent.subscribe(*this, [this](const engine::TrackEntry&, const engine::EventKey&) {
    // The event's name plays no part; the animation on track 0 decides whether an arrow is loosed.
    if (enemyType == ENEMY_TYPE::RANGE && !str_Att.empty() && saPlayer->animationName(0) == str_Att) RangedShot();
  });
  if (enemyType != ENEMY_TYPE::MELEE) return;
  if (eventHandle) eventHandle->actionAttack.subscribe(*this, [this] { MeleeStrike(); });
  // The token is kept so that ReturnToIdleAfterAttack can drop this subscription once the game has
  // ended.
  _startToken = st.onStart.subscribe(*this, [this](const engine::TrackEntry& e) {
    ReturnToIdleAfterAttack(std::string(e.animationName()));
  });
  _startSubscribed = true;
}

void EnemyBase::InitSoundAttack() {
  if (auto* sound = SoundManager::Instance()) attackAudio = sound->acMeleeAttack;
}

// --- Animations ------------------------------------------------------------------------------

float EnemyBase::Facing() const {
  // Without a skeleton the enemy counts as facing toward greater x.
  return saPlayer && saPlayer->valid() ? saPlayer->skeleton().scaleX() : 1.f;
}

void EnemyBase::PlayAnim(const std::string& anim, bool isLoop) {
  // An animation already on the track is not restarted, so the physics step can ask for the same
  // one again and again without holding it at its first frame. It also means that an attack plays
  // anew only after another animation has taken the track.
  if (!saPlayer || !saPlayer->valid() || anim.empty() || saPlayer->animationName(0) == anim) return;
  if (!saPlayer->data()->findAnimation(anim)) {
    engine::log::warn("enemy \"{}\": no animation \"{}\"", gameObject().name(), anim);
    return;
  }
  saPlayer->state().setAnimation(0, anim, isLoop);
}

void EnemyBase::PlayIdle() { PlayAnim(IsTakeHolyWater ? idleHolyWater : str_idle, true); }
void EnemyBase::PlayMove(bool isLoop) { PlayAnim(IsTakeHolyWater ? runHolyWater : str_Run, isLoop); }
void EnemyBase::PlayAttack(bool isLoop) { PlayAnim(IsTakeHolyWater ? attackHolyWater : str_Att, isLoop); }
void EnemyBase::PlayApear() { PlayAnim(eatHolyWater, false); }

void EnemyBase::IdleAfter(float seconds) {
  auto& timers = engine::Engine::current().timers();
  // At most one such return is pending. A call before it fires starts the wait over, so idle comes
  // the given seconds after the last call, not the first.
  if (_idleTimerArmed) timers.cancel(_idleTimer);
  _idleTimerArmed = true;
  _idleTimer = timers.after(*this, seconds, [this] {
    _idleTimerArmed = false;
    if (alive()) PlayIdle();
  });
}

void EnemyBase::ReturnToIdleAfterAttack(const std::string& started) {
  if (gameEnded()) {
    // This start is still handled; none after it.
    if (_startSubscribed && saPlayer && saPlayer->valid()) saPlayer->state().onStart.unsubscribe(_startToken);
    _startSubscribed = false;
  }
  // Other animations end here. The empty test matters because an attack name left unset would
  // otherwise match an empty start.
  if (started.empty() || (started != str_Att && started != attackHolyWater)) return;
  // Bound to the enemy: a level that was left takes its pending returns with it.
  engine::Engine::current().timers().after(*this, UtilEx::DurationAnimation(*saPlayer, started), [this] {
    if (alive()) PlayIdle();
  });
}

// --- Physics step ----------------------------------------------------------------------------

engine::Vec2 EnemyBase::PointOf(const engine::Ref<engine::GameObject>& p) const {
  // A missing marker falls back to the enemy's own position.
  return p ? p->transform().position().xy() : transform().position().xy();
}

void EnemyBase::Stop() {
  if (rig) rig->setVelocity({});
}

void EnemyBase::fixedUpdate() { OnFixedStep(); }

void EnemyBase::HitDownMapObject() {
  // Without a ground marker the enemy counts as having no footing, and the physics step then
  // neither looks nor attacks.
  hitDown = ground && engine::Physics2D::overlapCircle(PointOf(ground), kGroundRadius, lmMapObject) != nullptr;
}

bool EnemyBase::Look() {
  // All three markers are needed; otherwise the step ends and the earlier hits stay as they were.
  if (!center || !left || !right) return false;
  const engine::Vec2 c = PointOf(center);
  vStartForward = c;
  vEndForward = PointOf(right);
  hit2D_1 = engine::Physics2D::linecast(vStartForward, vEndForward, lmColl);
  vStart = c;
  vEnd = PointOf(left);
  hit2D = engine::Physics2D::linecast(vStart, vEnd, lmColl);
  return true;
}

// The side is chosen by the current facing, with zero counted as positive. The wolf cast in
// OnFixedStep reuses the two end points stored here, so this has to run before it.
void EnemyBase::CastAttackLine() {
  _vStart = PointOf(center);
  _vEnd = PointOf(Facing() >= 0 ? leftAttack : rightAttack);
  hitPlayer = engine::Physics2D::linecast(_vStart, _vEnd, lmPlayer);
}

RedWolf* EnemyBase::LivingWolfOf(const engine::RaycastHit2D& hit) {
  // Gives null for no hit, for a hit on something that is no wolf, and for a dead wolf.
  if (!hit) return nullptr;
  auto* wolf = hit.collider->gameObject().getComponentInParent<RedWolf>();
  return wolf && wolf->alive() ? wolf : nullptr;
}

void EnemyBase::SeeTarget(const engine::RaycastHit2D& line) {
  if (!line) return;
  engine::GameObject& o = line.collider->gameObject();
  // A pin or chain hit by the line hides what lies behind it; the former target and flag are left
  // untouched.
  if (o.compareTag(enemy_contacts::kTagPin) || o.compareTag(enemy_contacts::kTagChain)) return;
  if (HostageManager* her = enemy_contacts::HostageOf(o)) {
    // For a hostage or hero, target is set even when they are dead; _isCanMoveToTarget tells
    // whether to go there.
    _isCanMoveToTarget = her->_charStage != CharsBase::CHAR_STATE::DIE;
    target = &o;
    if (_isCanMoveToTarget) OnMoveToTarget();
  } else if (o.compareTag("BodyPlayer")) {
    auto* hero = PlayerManager::Instance.get();
    _isCanMoveToTarget = hero && hero->state != EUnitState::Die;
    target = &o;
    if (_isCanMoveToTarget) OnMoveToTarget();
  } else if (o.compareTag("Wolf")) {
    // This is still the previous step's hit, as the wolf cast comes later in the step. A wolf
    // already in reach is not walked toward, which would undo the stop made for the attack.
    if (_hitWolf) {
      _isCanMoveToTarget = false;
      return;
    }
    RedWolf* wolf = LivingWolfOf(line);
    _isCanMoveToTarget = wolf != nullptr;
    target = wolf ? &o : nullptr;
    if (_isCanMoveToTarget) OnMoveToTarget();
  } else {
    _isCanMoveToTarget = false;
  }
}

void EnemyBase::OnFixedStep() {
  if (!alive() || gameEnded()) return;
  HitDownMapObject();
  if (!hitDown) return;
  if (!Look()) return;
  // Here hitPlayer is the previous step's result: with somebody in reach the enemy keeps its place
  // and seeks no new target.
  if (!hitPlayer) {
    SeeTarget(hit2D);
    // The line to the right marker comes second, so when both lines show a living target, its
    // facing and velocity replace those set by the first.
    SeeTarget(hit2D_1);
  }
  // Cast after the search, so that it follows a turn the enemy has just made.
  CastAttackLine();
  if (hitPlayer) OnPrepareAttack();
  _hitWolf = engine::Physics2D::linecast(_vStart, _vEnd, layerWolf);
  if (LivingWolfOf(_hitWolf)) {
    OnPrepareAttack();
    // Re-armed while the wolf stays in reach: a strike whose event comes late in the animation
    // still lands before the return to idle.
    IdleAfter(enemyType == ENEMY_TYPE::RANGE ? kIdleAfterWolfRanged : kIdleAfterWolf);
  }
}

void EnemyBase::OnMoveToTarget() {
  if (!target) return;
  const float x = transform().position().x, tx = target->transform().position().x;
  // With the enemy at x 2 and the target at x 5, the scale becomes 1 and a melee enemy gets
  // +moveSpeed; with the target at x -1 they become -1 and -moveSpeed. Equal x counts as the
  // target being to the left.
  if (saPlayer && saPlayer->valid()) saPlayer->skeleton().setScaleX(x < tx ? 1.f : -1.f);
  switch (enemyType) {
    case ENEMY_TYPE::MELEE:
      if (rig) rig->setVelocity({x < tx ? moveSpeed : -moveSpeed, 0});
      PlayMove(true);
      break;
    // A ranged enemy attacks from where it stands as soon as it sees a target, without waiting for
    // the attack line.
    case ENEMY_TYPE::RANGE:
      PlayAttack(false);
      break;
    case ENEMY_TYPE::MONSTER:
      PlayMove(true);
      break;
  }
}

// Stops the enemy and chooses its reaction to whoever is in reach. For melee it also records the
// victim, which MeleeStrike reads when the blow lands. A player hit goes before a wolf hit, even
// when the call came because of the wolf.
void EnemyBase::OnPrepareAttack() {
  if (gameEnded()) return;
  Stop();
  if (enemyType == ENEMY_TYPE::RANGE) {
    PlayAttack(false);
    return;
  }
  if (hitPlayer) {
    // With a hero and a wolf both in reach this method runs twice in one step; once the mark is
    // set, the second run ends here.
    if (!alive() || DeathMark) return;
    engine::GameObject& o = hitPlayer.collider->gameObject();
    PlayerManager* hero = o.getComponentInParent<PlayerManager>();
    if (!hero) {
      PlayAttack(false);
      hostageTarget = o.getComponentInParent<HostageManager>();
      // Cleared because MeleeStrike tests playerTarget first and would otherwise kill the hero in
      // place of the hostage.
      playerTarget = nullptr;
    } else if (!hero->IsTakeSword && !hero->IsTakeHolyWater) {
      PlayAttack(false);
      playerTarget = hero;
      hostageTarget = o.getComponentInParent<HostageManager>();
    } else if (hero->IsTakeSword && !hero->IsTakeHolyWater) {
      // An armed hero wins the meeting. The mark keeps later steps from calling OnAttackEnemy
      // again while he stays in reach; OnStart clears it.
      DeathMark = true;
      hero->OnAttackEnemy(this);
      PlayIdle();
    } else {
      // A hero with holy water is not attacked, with or without a sword.
      PlayIdle();
    }
  } else if (_hitWolf) {
    auto* wolf = _hitWolf.collider->gameObject().getComponentInParent<RedWolf>();
    if (wolf && !wolf->IsTakeHolyWater) PlayAttack(false);
  } else {
    PlayIdle();
  }
}

// --- Strikes and shots -----------------------------------------------------------------------

void EnemyBase::MeleeStrike() {
  // The sound comes with the blow, whether or not it finds a victim.
  playClip(attackAudio);
  auto* g = gm();
  auto* rules = LevelRules::Current();
  PlayerManager* hero = PlayerManager::Instance.get();
  // One blow takes at most one victim, in the order hero, hostage, wolf. A dead hero lets it pass
  // on to the hostage, and a dead hostage to the wolf.
  if (playerTarget && hero && hero->state != EUnitState::Die) {
    // The shared flag lets only the first report of the hero's death press FailureButton; the kill
    // below doesn't depend on it.
    if (g && !g->FlagCharacterDie) {
      g->FlagCharacterDie = true;
      g->FailureButton();
    }
    // The rules leave a won level won.
    if (rules) rules->KillHero(EDieReason::Normal);
  } else if (HostageManager* her = hostageTarget.get(); her && her->_charStage != CharsBase::CHAR_STATE::DIE) {
    if (g && !g->FlagHostageDie) {
      g->FlagHostageDie = true;
      g->FailureButton();
    }
    if (HostageManager* h = HostageManager::instance.get()) h->OnDie_(true);
  } else if (RedWolf* wolf = LivingWolfOf(_hitWolf); wolf && !wolf->IsTakeHolyWater) {
    wolf->OnDie(EDieReason::Normal);
  }
}

void EnemyBase::RangedShot() {
  if (rig) {
    rig->setVelocity({});
    rig->setAngularVelocity(0);
  }
  auto* pools = ObjectPoolerManager::Instance();
  if (!pools || !pools->arrowPooler) {
    engine::log::warn("enemy \"{}\": no arrow pool, the shot is skipped", gameObject().name());
  } else {
    // One sign for the muzzle, the arrow's look and its speed, so a zero scale shoots right
    // from the front like a positive one and the arrow keeps a usable scale.
    const float facing = Facing() >= 0 ? 1.f : -1.f;
    engine::GameObject& arrow = pools->arrowPooler->GetPooledObject();
    const engine::Vec2 muzzle = PointOf(facing > 0 ? leftAttack : rightAttack);
    arrow.transform().setPosition({muzzle.x, muzzle.y, 0});
    const engine::Vec3 s = arrow.transform().localScale();
    // The absolute value drops the sign left from an earlier flight of a pooled arrow. With a
    // stored x scale of -0.5, sx is 0.5, and the arrow gets -0.5 when shot to the right and 0.5 to
    // the left, before the half turn below.
    const float sx = std::abs(s.x) > 0 ? std::abs(s.x) : 1.f;
    arrow.transform().setLocalScale({-facing * sx, s.y != 0 ? s.y : 1.f, 1.f});
    arrow.transform().setLocalRotation(180);
    // Activated after it is placed, scaled and turned, so that it appears at the muzzle in its
    // final pose.
    arrow.setActive(true);
    if (auto* body = arrow.getComponent<engine::Rigidbody2D>()) body->setVelocity({facing * kArrowSpeed, 0});
  }
  playClip(attackAudio);
  // Only melee enemies subscribe to animation starts, so a ranged one needs this timer to return
  // to idle. It is set even when the shot was skipped for lack of a pool.
  engine::Engine::current().timers().after(*this, kIdleAfterShot, [this] {
    if (alive()) PlayIdle();
  });
}

// --- Contacts and death ----------------------------------------------------------------------

bool EnemyBase::HazardCause(const engine::GameObject& o, EDieReason& cause, bool& lavaExtras) const {
  // The lava flag is reset on each call, but cause is written only for a known tag, so the caller
  // may use it only when the result is true.
  lavaExtras = false;
  if (o.compareTag("Trap_Lava")) {
    cause = EDieReason::Fire;
    lavaExtras = true;
  } else if (o.compareTag("Ice")) {
    cause = EDieReason::Ice;
  } else if (o.compareTag("Trap_Other") || o.compareTag("Trap_Gas") || o.compareTag("arrow")) {
    cause = EDieReason::Normal;
  } else {
    return false;
  }
  return true;
}

void EnemyBase::onTriggerEnter2D(engine::Collider2D& other) {
  // Holy water protects from every hazard handled here, and a corpse doesn't set off the feedback
  // again.
  if (!alive() || IsTakeHolyWater) return;
  engine::GameObject& o = other.gameObject();
  if (enemy_contacts::CarriesOneShotTrap(o)) return;
  EDieReason cause = EDieReason::Normal;
  bool lava = false;
  if (!HazardCause(o, cause, lava)) return;
  auto* g = gm();
  // The sound and the button feedback come once per enemy, ahead of the death itself.
  if (!flagVibrateDie) {
    flagVibrateDie = true;
    if (lava) playClip(&SoundManager::acLavaOnWater);
    if (g) g->SoftButton();
  }
  OnDie(cause);
  if (lava) {
    if (auto* pools = ObjectPoolerManager::Instance())
      ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, transform().position());
  } else if (o.compareTag("arrow")) {
    enemy_contacts::RemoveArrow(o);
  }
}

void EnemyBase::OnExplodedAt(const engine::Ref<BombItem>&) {
  // OnDie doesn't look at holy water, so the protection from bombs rests on this test.
  if (!IsTakeHolyWater) OnDie(EDieReason::Normal);
}

void EnemyBase::CountDeath() {
  if (auto* g = gm()) g->EnemyKill++;
  auto* map = MapLevelManager::Instance.get();
  // The enemy leaves the list before the win check is called, so that the check doesn't meet it
  // there. Empty references are swept out on the same pass.
  if (map) std::erase_if(map->lstAllEnemies, [this](const auto& r) { return !r || r.get() == this; });
  playClip(&SoundManager::acEnemyDie);
  enemy_contacts::WinKillLevelWhenCleared();
}

void EnemyBase::FallDead(EDieReason dieReason) {
  switch (dieReason) {
    case EDieReason::Ice: PlayAnim(dieIceAnimation, false); break;
    case EDieReason::Fire: PlayAnim(dieFireAnimation, false); break;
    case EDieReason::Normal: PlayAnim(dieAnimation, false); break;
    // Despair leaves the current animation running; the rest of the fall is the same for each
    // cause.
    case EDieReason::Despair: break;
  }
  // OnDie tests this state, so a second cause of death changes neither the animation nor the
  // count.
  _charStage = CHAR_STATE::DIE;
  if (rig) {
    rig->setVelocity({});
    rig->standUpright();
  }
  if (body) body->setActive(false);
  if (head) head->setActive(false);
}

// Kills whether or not the enemy has holy water; a caller that should spare it has to test first,
// as the trigger and explosion handlers do. Repeated calls return at once, which keeps EnemyKill
// from counting an enemy twice.
void EnemyBase::OnDie(EDieReason dieReason) {
  if (_charStage == CHAR_STATE::DIE) return;
  FallDead(dieReason);
  if (gGround) {
    // Unlike body and head, which FallDead switches off, this object stays active, now on the
    // layer for corpses.
    enemy_contacts::ToDeadBodyLayer(*gGround);
    if (auto* box = gGround->getComponent<engine::BoxCollider2D>()) {
      // The corpse settles on a thin foot.
      box->setSize({0.1f, 0.01f});
      box->setOffset({0, -0.1f});
    }
  }
  // An enemy killed by ice shows no skull.
  if (skull && dieReason != EDieReason::Ice) skull->setActive(true);
  CountDeath();
}

void EnemyBase::OnTakeHolyWater(engine::GameObject& holyWater) {
  // Set before the drinking animation, so hazards are already refused while the enemy drinks and
  // the idle that follows comes from the holy water set.
  IsTakeHolyWater = true;
  holyWater.setActive(false);
  playClip(&SoundManager::acTakeSword);
  PlayApear();
  // Without a valid skeleton the wait is 0 and the return to idle still goes through the timer.
  const float drink = saPlayer && saPlayer->valid() ? UtilEx::DurationAnimation(*saPlayer, eatHolyWater) : 0.f;
  // Bound to the enemy, like every return to idle.
  engine::Engine::current().timers().after(*this, drink, [this] {
    // The weapon trigger can kill even an enemy with holy water, so it may be dead by the time the
    // drink ends.
    if (alive()) PlayIdle();
  });
}
