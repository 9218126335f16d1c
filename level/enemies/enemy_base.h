#pragma once
// Base of every enemy, the red wolf included. Each physics step a living enemy on the ground
// looks left and right from its body, walks toward the hero, the hostage or a wolf it sees, and
// along its attack line (toward the side it faces) prepares a strike or a shot; the strikes and
// shots come with its animation's events. It dies by hazards, bombs, things dropped on its head,
// the hero's sword and other enemies; deaths of the hero and the hostage go through the level's
// rules. The kinds replace the hooks below; the level's list of living enemies holds these.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/timer_service.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/rules/die_reason.h"
#include "level/traps/i_explode_receiver.h"

class EnemyHandleEvent;
class PlayerManager;
class HostageManager;
class RedWolf;

class EnemyBase : public engine::Component, public IExplodeReceiver {
  VG_COMPONENT(EnemyBase)
 public:
  enum class ENEMY_TYPE : int { MELEE = 0, RANGE = 1, MONSTER = 2 };
  enum class CHAR_STATE : int { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };

  // Probe and timing constants fixed by the game's feel.
  static constexpr float kGroundRadius = 0.05f;
  static constexpr float kArrowSpeed = 6.f;
  static constexpr float kIdleAfterShot = 0.45f;
  static constexpr float kIdleAfterWolf = 0.56f;
  static constexpr float kIdleAfterWolfRanged = 1.2f;

  engine::Ref<engine::GameObject> skull;
  ENEMY_TYPE enemyType = ENEMY_TYPE::MELEE;
  CHAR_STATE _charStage = CHAR_STATE::PLAYING;
  engine::Ref<engine::SceneSkeleton> saPlayer;
  std::string str_idle, str_Att, str_Run;
  std::string dieAnimation, dieFireAnimation, dieIceAnimation;
  std::string eatHolyWater, idleHolyWater, attackHolyWater, runHolyWater;
  float moveSpeed = 1.f;
  engine::Ref<engine::Rigidbody2D> rig;
  engine::LayerMask lmColl, lmPlayer, lmMapObject, layerWolf;
  engine::Ref<engine::GameObject> gGround, body, head;
  engine::RaycastHit2D hit2D, hit2D_1, hitPlayer, _hitWolf;
  bool hitDown = false;
  bool DeathMark = false;
  engine::Vec2 vEnd, vStart, vStartForward, vEndForward;
  engine::Vec2 _vEnd, _vStart;
  bool _isCanMoveToTarget = false;
  engine::Ref<EnemyHandleEvent> eventHandle;
  engine::Ref<engine::GameObject> target;
  bool flagVibrateDie = false;
  std::string attackAudio;
  engine::Ref<PlayerManager> playerTarget;
  engine::Ref<HostageManager> hostageTarget;
  engine::Ref<engine::GameObject> center, left, right, ground, leftAttack, rightAttack;
  bool IsTakeHolyWater = false;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  bool alive() const { return _charStage == CHAR_STATE::PLAYING; }
  // The facing: the skeleton's x scale (+1 right, -1 left); 1 without a skeleton.
  float Facing() const;

  void OnExplodedAt(const engine::Ref<BombItem>& bomb) override;
  void PlayAnim(const std::string& anim, bool isLoop);
  virtual void PlayIdle();
  virtual void PlayMove(bool isLoop);
  virtual void PlayAttack(bool isLoop);
  virtual void PlayApear();
  virtual void InitSoundAttack();
  virtual void HitDownMapObject();
  virtual void OnMoveToTarget();
  virtual void OnPrepareAttack();
  // The enemy's death; nothing when already dead.
  virtual void OnDie(EDieReason dieReason);
  void OnTakeHolyWater(engine::GameObject& holyWater);

  // The living wolf that owns a collider (on its object or an ancestor); null otherwise.
  static RedWolf* LivingWolfOf(const engine::RaycastHit2D& hit);

 protected:
  // The start hook the ghost and the wolf replace.
  virtual void OnStart();
  // The physics-step hook the ghost and the wolf replace.
  virtual void OnFixedStep();
  // Which hazard tags kill this kind, and of what; false when the tag leaves it alive.
  virtual bool HazardCause(const engine::GameObject& other, EDieReason& cause, bool& lavaExtras) const;

  // Shared by the deaths of every kind: counts the kill, leaves the list, and wins a kill level
  // whose last enemy this was.
  void CountDeath();
  // What every death shows: its animation, the life state, the body stopped and its colliders off.
  void FallDead(EDieReason dieReason);
  // The melee return to idle when an attack animation starts.
  void ReturnToIdleAfterAttack(const std::string& started);
  // The look lines and the attack line from the probe points; false without them.
  bool Look();
  void CastAttackLine();
  engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& p) const;
  void Stop();
  // Re-arms the one pending return to idle (a later call replaces an earlier one).
  void IdleAfter(float seconds);

  engine::TimerService::Id _idleTimer = 0;
  bool _idleTimerArmed = false;
  engine::EventToken _startToken = 0;
  bool _startSubscribed = false;

 private:
  void SeeTarget(const engine::RaycastHit2D& line);
  void MeleeStrike();
  void RangedShot();
};

VG_ENUM_NAMES(EnemyBase::ENEMY_TYPE, {"MELEE", 0}, {"RANGE", 1}, {"MONSTER", 2});
VG_ENUM_NAMES(EnemyBase::CHAR_STATE, {"PLAYING", 0}, {"DIE", 1}, {"WIN", 2}, {"RUNNING", 3});
