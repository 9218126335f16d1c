/*
 * Runs the hero from physics-step probes, animation callbacks and delayed routines. fixedUpdate
 * casts short lines from child points, then walks, hops, turns or looks for targets depending on
 * the pickup flags; the hits are kept in members, so the casts have to come before the movement
 * that reads them. The animation on track 0 is part of the state: its name decides whether he may
 * move, strike or show a win. Strikes land on an animation event, and LevelRules is asked before a
 * win or loss takes effect. Delayed idles, collecting and the win check the state again, since he
 * may have died meanwhile.
 */
#include "level/hero/player_manager.h"

#include <algorithm>
#include <cmath>

#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/sound/sound_manager.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "engine/core/timer_service.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "foundation/util_ex.h"
#include "app/profile/data.h"
#include "engine/physics/box_collider_2d.h"
#include "level/items/gem_handles.h"
#include "level/items/gems.h"
#include "level/hostage/hostage_manager.h"
#include "level/enemies/base_cannon.h"
#include "level/items/coin_sound.h"
#include "level/enemies/enemy_base.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"
#include "level/pins/stick_barrier.h"
#include "level/rules/level_rules.h"

VG_REGISTER_COMPONENT(PlayerManager);

namespace {
constexpr std::string_view kTagChan = "Chan";
constexpr std::string_view kTagChangeDir = "ChangeDir";
constexpr std::string_view kTagHostage = "Hostage";
constexpr std::string_view kFallingStone = "FallingStone";

using GS = GameManager::GAMESTATE;

GameManager* gm() { return GameManager::instance.get(); }
// False for every state when there is no game manager, so without one the game counts neither as
// playing nor as ended.
bool gameIs(GS s) { return gm() && gm()->gameState == s; }
bool gameEnded() { return gameIs(GS::WIN) || gameIs(GS::LOSE); }

void playClip(const std::string& clip) {
  if (auto* sound = SoundManager::Instance(); sound && !clip.empty()) sound->PlaySound(clip);
}
}  // namespace

// The pickup flags go through the visitor along with the tuning values and child points; run state
// such as state, beginMove and Target does not.
void PlayerManager::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "skull", skull);
  field(v, "pet", pet);
  field(v, "positionLeft", positionLeft);
  field(v, "positionRight", positionRight);
  field(v, "idleAnimationName", idleAnimationName);
  field(v, "idleWithStickAnimationName", idleWithStickAnimationName);
  field(v, "idleSuperMan", idleSuperMan);
  field(v, "winAnimationName", winAnimationName);
  field(v, "win2AnimationName", win2AnimationName);
  field(v, "win3AnimationName", win3AnimationName);
  field(v, "winSuperManAnimationName", winSuperManAnimationName);
  field(v, "win2SuperManAnimationName", win2SuperManAnimationName);
  field(v, "win3SuperManAnimationName", win3SuperManAnimationName);
  field(v, "receiveLuckyMoneyAnimationName", receiveLuckyMoneyAnimationName);
  field(v, "receiveLuckyMoneySuperManAnimationName", receiveLuckyMoneySuperManAnimationName);
  field(v, "dieAnimationName", dieAnimationName);
  field(v, "dieFireAnimationName", dieFireAnimationName);
  field(v, "freezeAnimationName", freezeAnimationName);
  field(v, "failAnimationName", failAnimationName);
  field(v, "fail1AnimationName", fail1AnimationName);
  field(v, "moveAnimationName", moveAnimationName);
  field(v, "moveWithStickAnimationName", moveWithStickAnimationName);
  field(v, "moveSuperManAnimationName", moveSuperManAnimationName);
  field(v, "attackAnimationName", attackAnimationName);
  field(v, "attackSuperManAnimationName", attackSuperManAnimationName);
  field(v, "openAnimationName", openAnimationName);
  field(v, "openSuperManAnimationName", openSuperManAnimationName);
  field(v, "lootAnimationName", lootAnimationName);
  field(v, "superManApearAnimationName", superManApearAnimationName);
  field(v, "eventAttack", eventAttack);
  field(v, "center", center);
  field(v, "left", left);
  field(v, "right", right);
  field(v, "leftAttack", leftAttack);
  field(v, "rightAttack", rightAttack);
  field(v, "IsTakeSword", IsTakeSword);
  field(v, "IsTakeHolyWater", IsTakeHolyWater);
  field(v, "lmColl", lmColl);
  field(v, "lmMapObject", lmMapObject);
  field(v, "lmWhenSuperMode", lmWhenSuperMode);
  field(v, "saPlayer", saPlayer);
  field(v, "_rig2D", _rig2D);
  field(v, "moveSpeed", moveSpeed);
  field(v, "durationMoveCollectGem", durationMoveCollectGem);
  field(v, "durationIncreasePerGem", durationIncreasePerGem);
  field(v, "gemGroupTransform", gemGroupTransform);
  field(v, "leftCheckStick", leftCheckStick);
  field(v, "rightCheckStick", rightCheckStick);
  field(v, "leftJump", leftJump);
  field(v, "rightJump", rightJump);
  field(v, "ground", ground);
  field(v, "body", body);
}

// --- Creation --------------------------------------------------------------------------------

void PlayerManager::awake() {
  Instance.take(*this);
  if (!_rig2D) _rig2D = gameObject().getComponent<engine::Rigidbody2D>();
  ChangeSkin();
}

// The first idle is requested before the callbacks are attached. Without a valid skeleton none are
// attached, so no strike event or completed goal pose is ever reported.
void PlayerManager::start() {
  if (auto* g = gm()) g->gTargetFollow = &gameObject();
  OnIdleState();
  if (!saPlayer || !saPlayer->valid()) return;
  auto& st = saPlayer->state();
  st.onComplete.subscribe(*this, [this](const engine::TrackEntry&) { OnAnimationComplete(); });
  st.onEvent.subscribe(*this, [this](const engine::TrackEntry&, const engine::EventKey& e) { Event(e.name); });
  // The token is kept because HandleEndAnimation drops this subscription once the game has ended.
  _startToken = st.onStart.subscribe(*this, [this](const engine::TrackEntry& e) {
    HandleEndAnimation(std::string(e.animationName()));
  });
  _startSubscribed = true;
}

// --- Animations ------------------------------------------------------------------------------

std::string PlayerManager::CurrentAnimation() const {
  return saPlayer && saPlayer->valid() ? std::string(saPlayer->animationName(0)) : std::string();
}

// An unset name matches nothing; otherwise it would equal the empty string CurrentAnimation gives
// when there is no skeleton.
bool PlayerManager::CurrentIs(const std::string& anim) const { return !anim.empty() && CurrentAnimation() == anim; }

// Does nothing if the animation is already on track 0, so callers may ask on each physics step
// without restarting it. The loop flag of such a repeated request is ignored too. A name missing
// from the skeleton data is logged and the present pose stays.
void PlayerManager::PlayAnim(const std::string& anim, bool isLoop) {
  if (!saPlayer || !saPlayer->valid() || anim.empty() || CurrentAnimation() == anim) return;
  if (!saPlayer->data()->findAnimation(anim)) {
    engine::log::warn("hero \"{}\": no animation \"{}\"", gameObject().name(), anim);
    return;
  }
  saPlayer->state().setAnimation(0, anim, isLoop);
}

// The sword is tested before holy water, here and for the walk. The attack looks at holy water
// alone, so a hero with both idles with the sword but strikes with the holy-water animation.
void PlayerManager::PlayIdleAnimation(bool isLoop) {
  PlayAnim(IsTakeSword ? idleWithStickAnimationName : IsTakeHolyWater ? idleSuperMan : idleAnimationName, isLoop);
}

void PlayerManager::PlayMoveAnimation(bool isLoop) {
  PlayAnim(IsTakeSword ? moveWithStickAnimationName : IsTakeHolyWater ? moveSuperManAnimationName : moveAnimationName,
           isLoop);
}

void PlayerManager::PlayAttackAnimation() {
  PlayAnim(IsTakeHolyWater ? attackSuperManAnimationName : attackAnimationName, false);
}

void PlayerManager::PlaySuperManApear() { PlayAnim(superManApearAnimationName, false); }

// True while a win, loot, open or reward pose is current. fixedUpdate then leaves the hero alone
// and DelayMove gives up, so walking cannot replace the pose. Attack and death animations are not
// in the list; those cases are handled through beginMove and state.
bool PlayerManager::IsStop() const {
  const std::string cur = CurrentAnimation();
  // Several of the names may be unset, and an empty current name would compare equal to them.
  if (cur.empty()) return false;
  for (const std::string* n :
       {&winAnimationName, &win2AnimationName, &win3AnimationName, &winSuperManAnimationName, &win2SuperManAnimationName,
        &win3SuperManAnimationName, &lootAnimationName, &openAnimationName, &openSuperManAnimationName,
        &receiveLuckyMoneyAnimationName, &receiveLuckyMoneySuperManAnimationName})
    if (cur == *n) return true;
  return false;
}

float PlayerManager::Facing() const {
  return saPlayer && saPlayer->valid() ? saPlayer->skeleton().scaleX() : 1.f;
}

void PlayerManager::SetFacing(float scaleX) {
  if (saPlayer && saPlayer->valid()) saPlayer->skeleton().setScaleX(scaleX);
}

// The pet is scaled opposite to the hero and stands on the other side: with the hero at +1 it gets
// scale -1 and positionLeft. Call this after each change of facing, since SetFacing does not move
// the pet.
void PlayerManager::PlacePet() {
  if (!pet || !pet->valid()) return;
  const bool facingRight = Facing() > 0;
  pet->skeleton().setScaleX(facingRight ? -1.f : 1.f);
  pet->transform().setLocalPosition(facingRight ? positionLeft : positionRight);
}

void PlayerManager::FaceTarget(engine::Vec2 target) {
  SetFacing(static_cast<float>(Utils::ChangeScale(transform().position().xy(), target)));
}

// An unset probe point falls back to the hero's own position, so a missing reference shortens or
// shifts a probe instead of dereferencing null.
engine::Vec2 PlayerManager::PointOf(const engine::Ref<engine::GameObject>& p) const {
  return p ? p->transform().position().xy() : transform().position().xy();
}

// --- Physics step ----------------------------------------------------------------------------

void PlayerManager::OnIdleState() {
  state = EUnitState::Playing;
  if (_rig2D) _rig2D->setVelocity({});
  beginMove = false;
  PlayIdleAnimation(true);
}

void PlayerManager::fixedUpdate() {
  auto* g = gm();
  // Without holy water the hero waits for playerMove; with it he acts regardless. An early return
  // leaves the body's velocity as it was.
  if (state == EUnitState::Die || !g || gameEnded() || (!g->playerMove && !IsTakeHolyWater) || IsStop()) return;
  // Comes first because Walk and TurnWhenStalled both read _hitStick in this same step.
  CheckStickBarrier();
  if (beginMove) CheckVatCan();
  HitDownMapObject();
  // Touching ground re-arms the hop. A standing hero then either looks around with holy water or,
  // unarmed and with no key sticks left, starts his delayed walk. With the sword alone he stays
  // put until an enemy or a direction marker acts on him.
  if (_hitDown) {
    IsJump = false;
    if (!beginMove) {
      if (IsTakeHolyWater)
        SenseWithHolyWater();
      else if (!IsTakeSword && !(g->mapLevel && g->mapLevel->HasKeySticks()))
        PrepareRotate();
    }
  }
  // Hops are for stones, except those named FallingStone, and for objects tagged Chan. This runs
  // before the walk, which then replaces the sideways speed but keeps the upward one.
  if (_hitObstacle) {
    engine::GameObject& o = _hitObstacle.collider->gameObject();
    if (!o.compareTag(Utils::TAG_WALL_BOTTOM) &&
        ((o.compareTag(Utils::TAG_STONE) && o.name() != kFallingStone) || o.compareTag(kTagChan)))
      HeroJump();
  }
  if (beginMove && !gameIs(GS::WIN)) {
    if (isMoveLeft)
      MoveLeft();
    else if (isMoveRight)
      MoveRight();
    TurnWhenStalled();
  }
}

// A walk stopped by a wall, or stuck hopping on a stone, turns the hero back: a goal that fell or
// was left behind him is still reached. A pin in his way holds him without turning him.
void PlayerManager::TurnWhenStalled() {
  // _stallX marks where progress was last seen. With the mark at 2.0, standing at 2.05 adds to the
  // timer, while reaching 2.11 moves the mark there and clears it. The pin test is the same as in
  // Walk, so a hero held by a pin gathers no stall time.
  const float x = transform().position().x;
  if ((_hitStick && !IsTakeSword && !IsTakeHolyWater) || std::abs(x - _stallX) > kStallDistance) {
    _stallX = x;
    _stallTime = 0;
    return;
  }
  _stallTime += engine::Time::fixedDeltaTime();
  if (_stallTime < kStallTurn || (!isMoveLeft && !isMoveRight)) return;
  _stallTime = 0;
  isMoveLeft = !isMoveLeft;
  // Reads isMoveLeft after it was flipped, which leaves exactly one direction set.
  isMoveRight = !isMoveLeft;
  SetFacing(isMoveLeft ? -1.f : 1.f);
  if (DataParam::CheckCurrentHeroHasPet()) PlacePet();
}

// Casts from the body to the check point on the side he faces, so a turn changes which pins can
// hold him from the next cast on.
void PlayerManager::CheckStickBarrier() {
  _startPosition = PointOf(body);
  _endPosition = PointOf(Facing() > 0 ? rightCheckStick : leftCheckStick);
  _hitStick = engine::Physics2D::linecast(_startPosition.xy(), _endPosition.xy(), lmColl);
}

void PlayerManager::CheckVatCan() {
  engine::Vec2 from = PointOf(ground), to = PointOf(Facing() > 0 ? rightJump : leftJump);
  _hitObstacle = engine::Physics2D::linecast(from, to, lmMapObject);
}

// Looks straight down from the foot: with ground at y 2.0 the line ends at 1.85. The result is
// what fixedUpdate and DelayMove take as standing on something.
void PlayerManager::HitDownMapObject() {
  engine::Vec2 g = PointOf(ground);
  vStartHitDown = g;
  vEndHitDown = engine::Vec3(g.x, g.y - kGroundProbe, 0);
  _hitDown = engine::Physics2D::linecast(vStartHitDown.xy(), vEndHitDown.xy(), lmMapObject);
}

void PlayerManager::PrepareRotate() {
  if (auto* g = gm(); g && g->playerMove) startRoutine(DelayMove());
}

// Called on each grounded step until beginMove is set, so several of these can overlap. They agree
// because each reads the facing only when its wait is over.
engine::Routine PlayerManager::DelayMove() {
  co_await engine::WaitSeconds{kStartDelay};
  // Checked after the wait, since a pickup, death, win or loss of footing during it must cancel
  // the start.
  if (IsStop() || IsTakeSword || IsTakeHolyWater || state == EUnitState::Die || state == EUnitState::Win || !_hitDown)
    co_return;
  beginMove = true;
  isMoveLeft = Facing() < 0;
  isMoveRight = !isMoveLeft;
}

// The vertical speed is carried over so that falls and hops go on. Against a pin only the sideways
// speed becomes zero while the walk animation still plays, which is the walking in place. Sword
// and holy water both ignore the pin.
void PlayerManager::Walk(float sign) {
  if (!_rig2D) return;
  const bool blocked = _hitStick && !IsTakeSword && !IsTakeHolyWater;
  engine::Vec2 v = _rig2D->velocity();
  if (blocked) {
    _rig2D->setVelocity({0, v.y});
  } else {
    _movement = {sign * moveSpeed, 0};
    _rig2D->setVelocity({sign * moveSpeed, v.y});
  }
  if (!IsStop()) PlayMoveAnimation(true);
}

// IsJump allows one hop until the ground probe hits again. The sideways speed is the facing
// itself, so +1 or -1, until Walk overwrites it with moveSpeed.
void PlayerManager::HeroJump() {
  if (state == EUnitState::Die || state == EUnitState::Win || IsJump || !_rig2D) return;
  _rig2D->setVelocity({Facing(), kHopUp});
  IsJump = true;
}

// --- Holy water, targets and strikes ---------------------------------------------------------

void PlayerManager::SenseWithHolyWater() {
  engine::Vec2 c = PointOf(center);
  vStartForward = c;
  vEndForward = PointOf(right);
  _hitRight = engine::Physics2D::linecast(vStartForward, vEndForward, lmWhenSuperMode);
  vStart = c;
  vEnd = PointOf(left);
  _hitLeft = engine::Physics2D::linecast(vStart, vEnd, lmWhenSuperMode);
  // _hitEnemy still holds the previous step's result here, so the approach pauses while something
  // was within striking reach.
  if (!_hitEnemy) {
    // Right is handled before left, so if both sides show something the left one ends up as Target
    // and sets the velocity. Pins and Chan objects are passed over.
    for (engine::RaycastHit2D* h : {&_hitRight, &_hitLeft}) {
      if (!*h) continue;
      engine::GameObject& o = h->collider->gameObject();
      if (o.compareTag(Utils::TAG_STICKBARRIE) || o.compareTag(kTagChan)) continue;
      _isCanMoveToTarget = true;
      Target = &o;
      OnMoveToTarget();
    }
  }
  vStartHit = c;
  vEndHit = PointOf(Facing() < 0 ? rightAttack : leftAttack);
  _hitEnemy = engine::Physics2D::linecast(vStartHit, vEndHit, lmWhenSuperMode);
  if (_hitEnemy) {
    engine::GameObject& o = _hitEnemy.collider->gameObject();
    if (o.compareTag(Utils::TAG_STICKBARRIE)) return;
    // Hostages and chests are walked up to, not struck, even within striking reach.
    if (o.compareTag(kTagHostage) || o.compareTag(Utils::TAG_CHEST)) {
      Target = &o;
      OnMoveToTarget();
    } else {
      if (!Target) Target = &o;
      OnPrepareAttack();
    }
  }
}

// The hero turns even during a loot or open pose, but those poses stop him from moving. With
// moveSpeed 1.5 and a target at x 3, a hero at x 1 gets +1.5; at equal x he gets -1.5. Vertical
// speed is set to zero.
void PlayerManager::OnMoveToTarget() {
  if (!gameIs(GS::PLAYING) || state == EUnitState::Die || !Target) return;
  engine::Vec2 t = Target->transform().position().xy();
  FaceTarget(t);
  if (CurrentIs(lootAnimationName) || CurrentIs(openAnimationName) || CurrentIs(openSuperManAnimationName)) return;
  if (_rig2D) _rig2D->setVelocity({transform().position().x < t.x ? moveSpeed : -moveSpeed, 0});
  PlayMoveAnimation(true);
}

// Reached again on each sensing step while something is in reach. PlayAnim ignores the request
// while the attack is current, so the next strike can start only after HandleEndAnimation's timer
// has put the idle back.
void PlayerManager::OnPrepareAttack() {
  if (gameEnded()) return;
  if (_rig2D) _rig2D->setVelocity({});
  if (!_hitEnemy)
    PlayIdleAnimation(true);
  else if (state != EUnitState::Die)
    PlayAttackAnimation();
}

// The blow lands when the attack animation fires the event named by eventAttack, not when the
// animation starts. The enemy given by OnAttackEnemy or remembered from an earlier blow comes
// first; if it is gone or dead, Target is tried as a cannon and then as an enemy.
void PlayerManager::Event(const std::string& eventName) {
  if (eventAttack.empty() || eventName != eventAttack) return;
  if (auto* sound = SoundManager::Instance()) playClip(sound->acMeleeAttack);
  if (EnemyBase* e = _enemyBase.get(); e && e->_charStage != EnemyBase::CHAR_STATE::DIE) {
    e->OnDie(EDieReason::Normal);
    return;
  }
  if (!Target) return;
  // Looks through the parents because Target is the object that carries the collider, which may be
  // a child of the cannon or enemy.
  if (auto* cannon = Target->getComponentInParent<BaseCannon>()) {
    cannon->PlayDeathAnimation();
    cannon->DoBreak();
  } else if (auto* enemy = Target->getComponentInParent<EnemyBase>()) {
    _enemyBase = enemy;
    enemy->OnDie(EDieReason::Normal);
  }
}

// Runs when an animation starts, despite its name. For an attack it schedules the idle for the
// moment the animation's length has passed.
void PlayerManager::HandleEndAnimation(const std::string& started) {
  if (gameEnded()) {
    // Finishes this call and never runs again.
    if (_startSubscribed && saPlayer && saPlayer->valid()) saPlayer->state().onStart.unsubscribe(_startToken);
    _startSubscribed = false;
  }
  // Either attack name may be unset, so an empty started name is ruled out before comparing.
  if (started.empty() || (started != attackAnimationName && started != attackSuperManAnimationName)) return;
  float duration = UtilEx::DurationAnimation(*saPlayer, started);
  engine::Engine::current().timers().after(*this, duration, [this] {
    // A hero that died meanwhile keeps its death pose.
    if (state != EUnitState::Die) PlayIdleAnimation(true);
  });
}

// The enemy is stored before the attack plays because Event reads it when the blow lands. A null
// enemy still makes him strike the way he faces, and the blow then falls to Target.
void PlayerManager::OnAttackEnemy(EnemyBase* enemy) {
  if (state == EUnitState::Die) return;
  _enemyBase = enemy;
  if (enemy) {
    FaceTarget(enemy->transform().position().xy());
    if (DataParam::CheckCurrentHeroHasPet()) PlacePet();
  }
  PlayAttackAnimation();
  // With beginMove left on, the next fixedUpdate would play the walk over the strike.
  isMoveRight = beginMove = isMoveLeft = false;
  if (_rig2D) _rig2D->setVelocity({});
  // Cancels the wait of an earlier strike, which would otherwise cut this one short with an idle.
  stopRoutine(_disposableIdle);
  _disposableIdle = startRoutine(IeWaitToIdleAfterAttack());
}

engine::Routine PlayerManager::IeWaitToIdleAfterAttack() {
  co_await engine::WaitSeconds{kIdleAfterStrike};
  // Never revives a hero that died during the strike.
  if (state != EUnitState::Die) OnIdleState();
}

// The flag is set before OnIdleState so that the sword idle is chosen. A missing skin is only
// logged, and the pickup still takes effect.
void PlayerManager::OnTakeSword(engine::GameObject& sword) {
  IsTakeSword = true;
  sword.setActive(false);
  auto* g = gm();
  // Test mode dresses hero 0 whatever hero is selected.
  int index = g && g->isTest ? 0 : DataParam::currentHero;
  if (saPlayer && saPlayer->valid()) {
    try {
      UtilEx::ChangeSkin(*saPlayer, HeroData::BossAttackSkinWithIndex(index));
    } catch (const engine::Error& e) {
      engine::log::warn("hero sword skin: {}", e.what());
    }
  }
  if (auto* sound = SoundManager::Instance()) playClip(sound->acTakeSword);
  isMoveLeft = isMoveRight = false;
  OnIdleState();
}

// From here on the step runs without playerMove, pins no longer block him, and traps, arrows and
// bombs are ignored. The transformation plays once and the idle follows after 0.67 seconds unless
// he has died.
void PlayerManager::OnTakeHolyWater(engine::GameObject& holyWater) {
  IsTakeHolyWater = true;
  holyWater.setActive(false);
  if (saPlayer && saPlayer->valid()) {
    try {
      UtilEx::ChangeSkin(*saPlayer, HeroData::TransformSuperMan());
    } catch (const engine::Error& e) {
      engine::log::warn("hero holy-water skin: {}", e.what());
    }
  }
  if (auto* sound = SoundManager::Instance()) playClip(sound->acTakeSword);
  state = EUnitState::Playing;
  isMoveLeft = isMoveRight = false;
  if (_rig2D) {
    _rig2D->setVelocity({});
    _rig2D->setAngularVelocity(0);
  }
  beginMove = false;
  PlayAnim(superManApearAnimationName, false);
  engine::Engine::current().timers().after(*this, kIdleAfterHolyWater, [this] {
    if (state != EUnitState::Die) PlayIdleAnimation(true);
  });
}

// --- Contacts --------------------------------------------------------------------------------

void PlayerManager::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  auto* g = gm();
  // FlagCharacterDie lives in the game manager, so touching several hazards calls FailureButton
  // once.
  auto failurePulseOnce = [g] {
    if (g && !g->FlagCharacterDie) {
      g->FlagCharacterDie = true;
      g->FailureButton();
    }
  };
  auto lethal = [] {
    if (auto* rules = LevelRules::Current()) rules->KillHero(EDieReason::Normal);
  };
  if (o.compareTag(kTagChangeDir)) {
    // The sign of the marker's x scale gives the direction; zero counts as left.
    const bool rightward = o.transform().localScale().x > 0;
    isMoveRight = rightward;
    isMoveLeft = !rightward;
    // Armed heroes are not started by PrepareRotate, so the marker itself sets them walking. For
    // holy water this also suspends the looking around, which needs beginMove to be false.
    if (IsTakeSword || IsTakeHolyWater) beginMove = true;
    SetFacing(rightward ? 1.f : -1.f);
    if (DataParam::CheckCurrentHeroHasPet()) PlacePet();
  } else if (o.compareTag("Trap_Other")) {
    if (IsTakeHolyWater) return;
    failurePulseOnce();
    lethal();
  } else if (o.compareTag("arrow")) {
    if (IsTakeHolyWater) return;
    // Taken off the shared target list by identity before the arrow is switched off.
    if (g) std::erase_if(g->targetCollects, [&](const auto& r) { return r.get() == &o; });
    failurePulseOnce();
    o.setActive(false);
    lethal();
  } else if (o.compareTag(Utils::TAG_WIN)) {
    if (PlayerManager* hero = Instance.get()) hero->OnGemTouched();
  }
}

void PlayerManager::OnExplodedAt(const engine::Ref<BombItem>& bomb) {
  if (bomb.get() && !IsTakeHolyWater) OnDeath(EDieReason::Normal);
}

// Only asks the rules for the death and changes nothing on the hero himself; without current rules
// it has no effect.
void PlayerManager::OnDeath(EDieReason reason) {
  if (auto* rules = LevelRules::Current()) rules->KillHero(reason);
}

// Unlike OnDeath this does not ask whether the hero still lives: called again on a dead hero it
// repeats the death and its loss report. Hazards go through LevelRules::KillHero instead.
void PlayerManager::OnPlayerDie(EDieReason reason) {
  // A won level is never lost: the rules refuse, and the hero lives on.
  if (auto* rules = LevelRules::Current(); rules && !rules->Lose({LevelRules::LossCause::Who::Hero, reason})) return;
  // Stops the gem sweep first, so a dead hero does not go on gathering. Everything from here on
  // runs only once the loss has been accepted.
  DisposeCollectGem();
  state = EUnitState::Die;
  dieReason = reason;
  if (_rig2D) {
    _rig2D->setVelocity({});
    _rig2D->standUpright();
  }
  if (saPlayer && saPlayer->valid()) saPlayer->state().setEmptyAnimation(1, 0.2f);
  auto* sound = SoundManager::Instance();
  switch (reason) {
    case EDieReason::Normal:
      if (skull) skull->setActive(true);
      if (ground)
        if (auto* box = ground->getComponent<engine::BoxCollider2D>()) {
          // The corpse settles lower on a thin foot.
          box->setSize({0.1f, 0.01f});
          box->setOffset({0, -0.1f});
        }
      PlayAnim(dieAnimationName, false);
      if (sound) playClip(sound->heroDie);
      break;
    case EDieReason::Fire:
      PlayAnim(dieFireAnimationName, false);
      if (sound) playClip(sound->heroDieFire);
      break;
    case EDieReason::Despair:
      if (skull) skull->setActive(false);
      // The despair pose comes in two parts: the fail animation plays once, and a second later
      // fail1 loops.
      engine::Engine::current().timers().after(*this, 1.f, [this] { PlayAnim(fail1AnimationName, true); });
      PlayAnim(failAnimationName, false);
      if (sound) playClip(sound->heroCry);
      break;
    case EDieReason::Ice:
      if (skull) skull->setActive(false);
      PlayAnim(freezeAnimationName, false);
      if (sound) playClip(sound->heroDieFire);
      break;
  }
  startRoutine(IEWait());
}

engine::Routine PlayerManager::IEWait() {
  co_await engine::WaitSeconds{0.1f};
  if (auto* map = MapLevelManager::Instance.get()) map->OnLose();
}

// --- Gems ------------------------------------------------------------------------------------

void PlayerManager::OnGemTouched() {
  if (FlagAttackAffterCollect) return;
  auto* map = MapLevelManager::Instance.get();
  using Q = MapLevelManager::QUEST_TYPE;
  const Q quest = map ? map->questType : Q::NONE;
  if (quest == Q::OPEN_CHEST || quest == Q::COLLECT) CallWin = quest == Q::OPEN_CHEST;
  if (gameIs(GS::PLAYING)) {
    // A touch during the plain attack is put off by one second so the strike can finish. The flag
    // makes later touches return at once, so only one delayed collect is queued.
    if (CurrentIs(attackAnimationName)) {
      FlagAttackAffterCollect = true;
      engine::Engine::current().timers().after(*this, 1.f, [this] {
        // No collect for a hero that died meanwhile.
        if (state != EUnitState::Die) Collect();
      });
    } else {
      Collect();
    }
  } else if (gameIs(GS::WIN) && quest == Q::OPEN_CHEST) {
    Collect();
  }
}

// The sweep and the win are guarded separately: the manager's flag limits sound, SuccessButton and
// sweep to one time, while CallWin decides about OnWin. Without a manager there is no sweep, but
// the win still goes ahead.
void PlayerManager::Collect() {
  auto* g = gm();
  if (g && !g->FlagCharacterCollectGem) {
    PlaySoundCoinApear();
    g->FlagCharacterCollectGem = true;
    g->SuccessButton();
    StartCollectGem();
  }
  if (!CallWin) {
    CallWin = true;
    OnWin(true, false);
  }
}

void PlayerManager::PlaySoundCoinApear() { CoinSound::PlayRandom(*this); }

void PlayerManager::StartCollectGem() {
  if (_flagCollectGem) return;
  _flagCollectGem = true;
  _disposableCollectGem = startRoutine(IeStartColelctGem());
}

engine::Routine PlayerManager::IeStartColelctGem() {
  co_await engine::WaitSeconds{0.1f};
  // A separate list keeps the loop valid if the spawner's gems change between frames; each
  // reference is tested again before use because a gem may vanish meanwhile.
  std::vector<engine::Ref<Gems>> flying;
  if (auto* map = MapLevelManager::Instance.get(); map && map->GemSpawnObject)
    for (auto& gem : map->GemSpawnObject->gems)
      if (gem && gem->gameObject().activeInHierarchy()) flying.push_back(gem);
  for (std::size_t i = 0; i < flying.size(); ++i) {
    if (Gems* gem = flying[i].get(); gem && gemGroupTransform)
      gem->CollectByPlayer(*gemGroupTransform, durationMoveCollectGem + durationIncreasePerGem * static_cast<float>(i));
    co_await engine::NextFrame{};
  }
}

void PlayerManager::DisposeCollectGem() {
  auto* map = MapLevelManager::Instance.get();
  if (!map || !map->GemSpawnObject) return;
  // Called in the middle of OnPlayerDie, so an exception from a gem is caught here to let the rest
  // of the death run.
  try {
    stopRoutine(_disposableCollectGem);
    for (auto& gem : map->GemSpawnObject->gems)
      if (gem && gem->gameObject().activeInHierarchy()) gem->Dispose();
  } catch (const std::exception& e) {
    engine::log::debug("stopping the gems: {}", e.what());
  }
}

// --- Win -------------------------------------------------------------------------------------

void PlayerManager::OnWin(bool playcollect, bool saveMyWife) {
  if (_rig2D) {
    // Only the sideways speed is dropped, so a hero in the air still comes down.
    _rig2D->setVelocity({0, _rig2D->velocity().y});
    _rig2D->standUpright();
  }
  beginMove = false;
  if (auto* map = MapLevelManager::Instance.get())
    if (auto* hostage = map->gameObject().getComponentInChildren<HostageManager>(false)) {
      FaceTarget(hostage->transform().position().xy());
      if (DataParam::CheckCurrentHeroHasPet()) PlacePet();
    }
  if (playcollect) {
    // A collect level can get here on every gem touch; _win keeps the pose and the DelayWin
    // routine to one run.
    if (_win) return;
    PlayOpenAnimation(saveMyWife);
    _win = true;
    isMoveLeft = isMoveRight = false;
    startRoutine(DelayWin());
  } else {
    startRoutine(IsShowWin());
  }
}

// state becomes Win only after the one-second wait and the rules' consent, so until then he can
// still die and lose.
engine::Routine PlayerManager::DelayWin() {
  co_await engine::WaitSeconds{1.f};
  // A hero who died meanwhile never wins; the rules refuse a lost level.
  if (state == EUnitState::Die) co_return;
  if (auto* rules = LevelRules::Current(); rules && !rules->Win()) co_return;
  state = EUnitState::Win;
}

// Looks at what is on track 0 now, not at the entry that completed. The three goal poses are
// played without looping.
void PlayerManager::OnAnimationComplete() {
  if (CurrentIs(lootAnimationName) || CurrentIs(openAnimationName) || CurrentIs(openSuperManAnimationName))
    startRoutine(IsShowWin());
}

engine::Routine PlayerManager::IsShowWin() {
  co_await engine::WaitSeconds{0.5f};
  // A pending idle after a strike would otherwise replace the win pose.
  stopRoutine(_disposableIdle);
  if (!(state == EUnitState::Die && CurrentIs(dieAnimationName))) {
    auto* g = gm();
    // Saving a hostage has its own ending: the lucky-money pose during the Valentine event,
    // otherwise win2 once and then win3 looping after 0.66 seconds. Other quests loop the plain
    // win.
    const bool saveHostage = g && g->mapLevel && g->mapLevel->questType == MapLevelManager::QUEST_TYPE::SAVE_HOSTAGE;
    if (!saveHostage) {
      PlayWinAnimation(true);
      if (auto* sound = SoundManager::Instance()) playClip(sound->heroJumpWin);
    } else if (Data::IsValentineStarted()) {
      PlayReceiveLuckyMoneyAnimation(true);
    } else {
      PlayWin2Animation(false);
      engine::Engine::current().timers().after(*this, 0.66f, [this] { PlayWin3Animation(true); });
    }
  }
  co_await engine::WaitSeconds{0.5f};
  if (auto* map = MapLevelManager::Instance.get()) map->OnWin();
}

// Holy water is tested first and has a single pose for both cases, so isSaveWife matters only
// without it.
void PlayerManager::PlayOpenAnimation(bool isSaveWife) {
  PlayAnim(IsTakeHolyWater ? openSuperManAnimationName : isSaveWife ? openAnimationName : lootAnimationName, false);
}
void PlayerManager::PlayWinAnimation(bool isLoop) {
  PlayAnim(IsTakeHolyWater ? winSuperManAnimationName : winAnimationName, isLoop);
}
void PlayerManager::PlayWin2Animation(bool isLoop) {
  PlayAnim(IsTakeHolyWater ? win2SuperManAnimationName : win2AnimationName, isLoop);
}
void PlayerManager::PlayWin3Animation(bool isLoop) {
  PlayAnim(IsTakeHolyWater ? win3SuperManAnimationName : win3AnimationName, isLoop);
}
void PlayerManager::PlayReceiveLuckyMoneyAnimation(bool isLoop) {
  PlayAnim(IsTakeHolyWater ? receiveLuckyMoneySuperManAnimationName : receiveLuckyMoneyAnimationName, isLoop);
}

// --- Dressing --------------------------------------------------------------------------------

void PlayerManager::ChangeSkin() {
  if (!DataController::instance) return;
  const int hero = DataParam::currentHero;
  if (saPlayer && saPlayer->valid()) {
    try {
      UtilEx::ChangeSkin(*saPlayer, HeroData::BossSkinWithIndex(hero));
    } catch (const engine::Error& e) {
      engine::log::warn("hero skin: {}", e.what());
    }
  }
  if (!pet) return;
  // A hero without a pet hides the object instead of leaving it in its old skin.
  if (!HeroData::HeroInfoWithIndex(hero).hasPet) {
    pet->gameObject().setActive(false);
    return;
  }
  pet->gameObject().setActive(true);
  if (pet->valid()) {
    try {
      UtilEx::ChangeSkin(*pet, HeroData::PetWithIndex(hero).skin);
    } catch (const engine::Error& e) {
      engine::log::warn("pet skin: {}", e.what());
    }
  }
  PlacePet();
}
