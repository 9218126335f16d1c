#pragma once
// A platform that shuttles between `vPosStart` and `vPosEnd` (positions in its parent's space),
// resting `waitTime` at the end point before it turns back and turning at the start point
// `waitTime` after it got there. Both ends are taken into the world each step, so a platform in a
// moved or offset group still travels between its own two points. Blasts leave it standing.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/controller/level_object.h"
#include "level/items/item_markers.h"
#include "level/traps/i_bomb_trigger.h"
#include "level/traps/i_explode_receiver.h"

class MovementPlatform : public LevelObject, public IMapObject, public IExplodeReceiver, public IBombTrigger {
  VG_COMPONENT(MovementPlatform)
 public:
  // Within this of an end point the platform counts as there (turn) and, at the end, as resting.
  static constexpr float kArrived = 0.1f;
  static constexpr float kRest = 0.09f;

  engine::Ref<engine::Rigidbody2D> rig;
  float moveSpeed = 0;
  engine::Vec3 vPosStart, vPosEnd;
  engine::Vec3 dir;
  bool isMoveToEndPos = false;
  float waitTime = 2.5f;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void fixedUpdate() override;
  void OnExplodedAt(const engine::Ref<BombItem>&) override {}
  bool IsBombTriggering() override { return true; }

 private:
  // The end point whose turn is pending (0 none, 1 start, 2 end).
  int _near = 0;
  engine::Vec3 World(engine::Vec3 local) const;
  engine::Routine TurnAfterWait(bool backToStart);
};
