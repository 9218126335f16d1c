#pragma once
// The enemy introductions, played over the in-level room view before the first level with a new
// kind of enemy: the thieves walk in and talk, the demon is summoned, the dragon comes out of a
// book. Each plays its scene, then closes alike: its cover fades in, the level hidden for it shows
// again, the room view hides, and the kind is marked introduced under its key. Every routine and
// timer is bound to the introduction's object, so one destroyed early sets no flag.
#include <string>

#include "engine/anim/ui_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

class EnemyIntroduction : public engine::Component {
 public:
  static constexpr float kCloseFade = 0.3f;

  engine::Ref<engine::UiSkeleton> boss;
  engine::Ref<engine::CanvasGroup> block;

  // The preference key that marks the kind introduced.
  virtual std::string Key() const = 0;
  bool Closing() const { return closing_; }

 protected:
  void VisitIntroduction(engine::FieldVisitor& v);
  // Fades the cover in, then shows the level, hides the room, marks the key and goes; once.
  void Close();
  // Switches a UI skeleton's starting animation (and loop flag, when given) and starts it over.
  static void Play(engine::UiSkeleton* s, const std::string& animation, int loop = -1);
  static void HideRoomContinue();

 private:
  bool closing_ = false;
};

class IntroduceThief : public EnemyIntroduction {
  VG_COMPONENT(IntroduceThief)
 public:
  engine::Ref<engine::UiSkeleton> wife, thiefFat, thiefThin;
  float endPositionThief1 = 0, endPositionThief2 = 0;
  float delayThiefMove = 0.5f, durationMoveThief1 = 1, durationMoveThief2 = 1, delayThiefLeave = 2, delayScareBoss = 0.5f;

  std::string Key() const override { return "IntroduceEnemyThief"; }
  void visit(engine::FieldVisitor& v) override;
  void start() override;

 private:
  engine::Routine Move(engine::Ref<engine::UiSkeleton> thief, float endX, float duration, bool fat);
  void FatArrives();
};

class IntroduceDemon : public EnemyIntroduction {
  VG_COMPONENT(IntroduceDemon)
 public:
  engine::Ref<engine::UiSkeleton> demon;
  engine::Ref<engine::GameObject> effectSummon, fire1, fire2, fire3;
  float delayDemonLeave = 1.5f;

  std::string Key() const override { return "IntroduceEnemyDemon"; }
  void visit(engine::FieldVisitor& v) override;
  void start() override;

 private:
  engine::Routine Move();
};

class IntroduceDragon : public EnemyIntroduction {
  VG_COMPONENT(IntroduceDragon)
 public:
  static inline const engine::Vec3 kDragonScale{3.5f, 3.5f, 3.5f};

  engine::Ref<engine::UiSkeleton> dragon, book;
  float endPositionDragon = 0, durationMoveDragon = 0;
  float delayDragonLeave = 1.5f;
  float endPositionBook1 = 0, durationBookFall = 0.6f;
  engine::Vec3 scaleBook{1, 1, 1};

  std::string Key() const override { return "IntroduceEnemyDragon"; }
  void visit(engine::FieldVisitor& v) override;
  void start() override;

 private:
  engine::Routine Move();
};
