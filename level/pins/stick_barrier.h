#pragma once
// A pin: a bar that holds back the hero, liquids or stones. A touch starts it: a slide pin leaves
// along a world axis (and turns back when its head meets another pin), a two-position pin travels
// to its end position and, on the next touch, back. A pin that leaves the view while playing is
// removed from the level.
//
// State as (beginMove, moveBack): at rest (false, false), moving out (true, false), returning
// (true, true), parked at the end, two-position pins only (false, true).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody_2d.h"

class StickBarrier : public engine::Component {
  VG_COMPONENT(StickBarrier)
 public:
  enum class MOVETYPE : int { RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3, FREE = 4 };

  // Arrival distances: local motion, and world motion (ten times wider).
  static constexpr float kArriveLocal = 0.003f;
  static constexpr float kArriveWorld = 0.03f;

  bool key = false;
  MOVETYPE _moveType = MOVETYPE::RIGHT;
  engine::Ref<engine::Rigidbody2D> _rig2D;
  float moveSpeed = 2;
  bool isMove2Pos = false;
  engine::Vec2 vEndPos;
  engine::Vec2 vStartPos;
  bool beginMove = false;
  bool moveBack = false;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void fixedUpdate() override;
  void onBecameInvisible() override;

  // One physics step of the motion.
  void MoveStickBarrie();
  // One smoothing step toward endPos, in local or world coordinates.
  void MoveStick(engine::Vec2 endPos);
  void MoveStick2Pos(engine::Vec2 endPos);
  // Authoring: store the current local position as the start or end position.
  void SaveStartPos();
  void SaveEndPos();

  // Started by a touch (press or swipe): sounds, the key list, then beginMove. A moving pin is
  // not restarted.
  void StartByTouch();

  static engine::Vec2 AxisOf(MOVETYPE type);

  // The way the pin moves, for drawing: the world axis of a slide pin, the start-to-end direction
  // of a free pin (world units; zero when it has none).
  engine::Vec2 DirectionOfTravel() const;
  // Points the child "Arrow" along the travel from the leading end ("Head" or "Knob", whichever
  // lies ahead), and shows the child "TwoWay" instead for a two-position pin.
  void ShowDirection();
};

VG_ENUM_NAMES(StickBarrier::MOVETYPE, {"RIGHT", 0}, {"LEFT", 1}, {"UP", 2}, {"DOWN", 3}, {"FREE", 4});
