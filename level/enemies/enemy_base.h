#pragma once
// Base of every enemy: its kind, its life state and its death. The enemy kinds build their
// sensing, walking and strikes on it; the level's list of living enemies holds these.
#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "level/rules/die_reason.h"

class EnemyBase : public engine::Component {
  VG_COMPONENT(EnemyBase)
 public:
  enum class ENEMY_TYPE : int { MELEE = 0, RANGE = 1, MONSTER = 2 };
  enum class CHAR_STATE : int { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };

  ENEMY_TYPE enemyType = ENEMY_TYPE::MELEE;
  CHAR_STATE _charStage = CHAR_STATE::PLAYING;
  bool IsTakeHolyWater = false;
  // The body animation; its x scale is the facing.
  engine::Ref<engine::SceneSkeleton> saPlayer;
  // What the enemy walks to.
  engine::Ref<engine::GameObject> target;

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  // The enemy dies: it leaves the level's list of living enemies; nothing when already dead.
  virtual void OnDie(EDieReason dieReason);
  // The kinds play their idle animation.
  virtual void PlayIdle() {}
};

VG_ENUM_NAMES(EnemyBase::ENEMY_TYPE, {"MELEE", 0}, {"RANGE", 1}, {"MONSTER", 2});
VG_ENUM_NAMES(EnemyBase::CHAR_STATE, {"PLAYING", 0}, {"DIE", 1}, {"WIN", 2}, {"RUNNING", 3});
