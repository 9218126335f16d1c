#pragma once
// The hero. It stands while the level's key pins are in place, then walks the way it faces,
// walks in place against a pin, hops over stones and blocks and turns at direction markers; with
// the sword it strikes enemies that come to it, with holy water it looks left and right, moves
// toward what it sees and strikes it. It dies by cause, plays its goal and win poses and sweeps
// the level's gems in. `Instance` is the hero of the running level.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/timer_service.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/instance_field.h"
#include "level/rules/die_reason.h"
#include "level/traps/i_bomb_trigger.h"
#include "level/traps/i_explode_receiver.h"
#include "level/liquids/unit_state.h"

class EnemyBase;
class BaseCannon;
class BombItem;

class PlayerManager : public engine::Component, public IBombTrigger, public IExplodeReceiver {
  VG_COMPONENT(PlayerManager)
 public:
  static inline InstanceField<PlayerManager> Instance;

  // Probe lengths and motions fixed by the game's feel.
  static constexpr float kGroundProbe = 0.15f;
  static constexpr float kHopUp = 4.f;
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kIdleAfterStrike = 0.73f;
  static constexpr float kIdleAfterHolyWater = 0.67f;
  // A walk that gains less than this much ground in this long turns the hero back.
  static constexpr float kStallDistance = 0.1f;
  static constexpr float kStallTurn = 1.f;

  engine::Ref<engine::GameObject> skull;
  engine::Ref<engine::SceneSkeleton> pet;
  engine::Vec3 positionLeft, positionRight;
  std::string idleAnimationName, idleWithStickAnimationName, idleSuperMan;
  std::string winAnimationName, win2AnimationName, win3AnimationName;
  std::string winSuperManAnimationName, win2SuperManAnimationName, win3SuperManAnimationName;
  std::string receiveLuckyMoneyAnimationName, receiveLuckyMoneySuperManAnimationName;
  std::string dieAnimationName, dieFireAnimationName, freezeAnimationName, failAnimationName, fail1AnimationName;
  std::string moveAnimationName, moveWithStickAnimationName, moveSuperManAnimationName;
  std::string attackAnimationName, attackSuperManAnimationName;
  std::string openAnimationName, openSuperManAnimationName, lootAnimationName;
  std::string superManApearAnimationName;
  std::string eventAttack;
  engine::Ref<engine::GameObject> center, left, right;
  engine::Ref<engine::GameObject> leftAttack, rightAttack;
  bool IsTakeSword = false;
  bool IsTakeHolyWater = false;
  bool IsJump = false;
  engine::LayerMask lmColl, lmMapObject, lmWhenSuperMode;
  engine::Ref<engine::SceneSkeleton> saPlayer;
  engine::Ref<engine::Rigidbody2D> _rig2D;
  float moveSpeed = 1.5f;
  EUnitState state = EUnitState::Playing;
  bool beginMove = false;
  bool isMoveLeft = false, isMoveRight = false;
  float durationMoveCollectGem = 0.5f;
  float durationIncreasePerGem = 0.05f;
  engine::Ref<engine::GameObject> gemGroupTransform;
  engine::RaycastHit2D _hitStick, _hitDown, _hitObstacle, _hitLeft, _hitRight, _hitEnemy;
  engine::Vec3 _endPosition, _startPosition;
  engine::Ref<EnemyBase> _enemyBase;
  bool _isCanMoveToTarget = false;
  engine::Vec3 vStartHitDown, vEndHitDown;
  engine::Vec2 vEnd, vStart, vStartForward, vEndForward, vStartHit, vEndHit;
  bool _flagCollectGem = false;
  engine::Vec2 _movement;
  engine::Ref<engine::GameObject> Target;
  bool FlagAttackAffterCollect = false;
  bool CallWin = false;
  engine::Ref<engine::GameObject> leftCheckStick, rightCheckStick;
  engine::Ref<engine::GameObject> leftJump, rightJump;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> body;
  bool _win = false;

  // The cause of the last death (for whoever reports the outcome); Normal until the hero dies.
  EDieReason dieReason = EDieReason::Normal;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  // Animations.
  void PlayAnim(const std::string& anim, bool isLoop);
  void PlayIdleAnimation(bool isLoop);
  void PlayMoveAnimation(bool isLoop);
  void PlayAttackAnimation();
  void PlaySuperManApear();
  bool IsStop() const;
  bool IsCanMove() const { return true; }
  // The facing: the x scale of the skeleton, +1 right, -1 left.
  float Facing() const;
  void SetFacing(float scaleX);
  void PlacePet();

  // Called by other level objects.
  void OnAttackEnemy(EnemyBase* enemy);
  void OnTakeSword(engine::GameObject& sword);
  void OnTakeHolyWater(engine::GameObject& holyWater);
  virtual void OnPrepareAttack();
  bool IsBombTriggering() override { return true; }
  void OnExplodedAt(const engine::Ref<BombItem>& bomb) override;

  // Death and win.
  void OnPlayerDie(EDieReason reason);
  void OnDeath(EDieReason reason);
  void OnWin(bool playcollect, bool saveMyWife);
  void ChangeSkin();
  // A gem touched the hero.
  void OnGemTouched();

  bool alive() const { return state == EUnitState::Playing || state == EUnitState::Running; }

 private:
  float _stallX = 0;
  float _stallTime = 0;

  void OnIdleState();
  void HeroJump();
  void CheckStickBarrier();
  void CheckVatCan();
  void HitDownMapObject();
  void PrepareRotate();
  engine::Routine DelayMove();
  void MoveLeft() { Walk(-1); }
  void MoveRight() { Walk(1); }
  void Walk(float sign);
  void TurnWhenStalled();
  void SenseWithHolyWater();
  void OnMoveToTarget();
  engine::Routine IeWaitToIdleAfterAttack();
  void Event(const std::string& eventName);
  void HandleEndAnimation(const std::string& started);
  void OnAnimationComplete();
  void FaceTarget(engine::Vec2 target);
  bool CurrentIs(const std::string& anim) const;
  std::string CurrentAnimation() const;
  engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& p) const;

  // Death, win and gems.
  void PlayOpenAnimation(bool isSaveWife);
  void PlayWinAnimation(bool isLoop);
  void PlayWin2Animation(bool isLoop);
  void PlayWin3Animation(bool isLoop);
  void PlayReceiveLuckyMoneyAnimation(bool isLoop);
  void PlayDeathAnimation() {}
  void PlayDieSound(const std::string& clip);
  engine::Routine IEWait();
  engine::Routine DelayWin();
  engine::Routine IsShowWin();
  void Collect();
  void StartCollectGem();
  engine::Routine IeStartColelctGem();
  void DisposeCollectGem();
  void PlaySoundCoinApear();

  engine::RoutineHandle _disposableCollectGem;
  engine::RoutineHandle _disposableIdle;
  engine::EventToken _startToken = 0;
  bool _startSubscribed = false;
};
