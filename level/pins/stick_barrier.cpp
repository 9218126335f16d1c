/*
 * Moves a pin in physics steps once it has been touched. StartByTouch sets beginMove, and from
 * then on fixedUpdate calls MoveStickBarrie, which picks one of three motions: a slide pin leaves
 * by rigidbody velocity, a returning slide pin or a one-way free pin eases toward a stored local
 * position, and a free two-position pin eases in world coordinates. Arrival clears beginMove and
 * flips moveBack, the flag that chooses between vStartPos and vEndPos as the target.
 */
#include "level/pins/stick_barrier.h"

#include <cmath>

#include "app/sound/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "level/controller/game_manager.h"
#include "level/controller/map_level_manager.h"

VG_REGISTER_COMPONENT(StickBarrier);

void StickBarrier::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "key", key);
  field(v, "_moveType", _moveType);
  field(v, "_rig2D", _rig2D);
  field(v, "moveSpeed", moveSpeed);
  field(v, "isMove2Pos", isMove2Pos);
  field(v, "vEndPos", vEndPos);
  field(v, "vStartPos", vStartPos);
  field(v, "beginMove", beginMove);
  field(v, "moveBack", moveBack);
}

void StickBarrier::awake() {
  if (!_rig2D) _rig2D = gameObject().getComponent<engine::Rigidbody2D>();
  // A slide pin returns to where it stood on waking, so this overwrites any start loaded from the
  // fields; a free pin keeps its stored start.
  if (_moveType != MOVETYPE::FREE) vStartPos = transform().localPosition().xy();
  ShowDirection();
}

engine::Vec2 StickBarrier::DirectionOfTravel() const {
  if (_moveType != MOVETYPE::FREE) return AxisOf(_moveType);
  engine::Vec2 d = vEndPos - vStartPos;  // in the parent's space
  if (auto* parent = transform().parent()) d = parent->transformDirection(d);
  // Travel shorter than 0.0001 units (squared, 1e-8) counts as no direction, which also keeps
  // normalized() away from a near-zero length.
  return d.sqrLength() > 1e-8f ? d.normalized() : engine::Vec2{};
}

void StickBarrier::ShowDirection() {
  engine::Transform* arrow = transform().find("Arrow");
  engine::Transform* twoWay = transform().find("TwoWay");
  const engine::Vec2 dir = DirectionOfTravel();
  const float degrees = std::atan2(dir.y, dir.x) * 57.2957795f;
  const bool twoPos = isMove2Pos;
  if (twoWay) {
    twoWay->gameObject().setActive(twoPos);
    if (dir.sqrLength() > 0) twoWay->setRotation(degrees);
  }
  if (!arrow) return;
  arrow->gameObject().setActive(!twoPos && dir.sqrLength() > 0);
  if (twoPos || dir.sqrLength() == 0) return;
  engine::Transform* head = transform().find("Head");
  engine::Transform* knob = transform().find("Knob");
  engine::Vec3 a = head ? head->localPosition() : engine::Vec3{};
  // Without a knob, the far end is taken as the head mirrored through the pin's origin: a head at
  // (2, 0) gives (-2, 0).
  engine::Vec3 b = knob ? knob->localPosition() : engine::Vec3{-a.x, -a.y, a.z};
  auto ahead = [&](engine::Vec3 local) { return engine::Vec2::dot(transform().transformPoint(local).xy(), dir); };
  // Both ends are projected onto the travel in world space, so a rotated pin still gets the right
  // end. Moving RIGHT with the head at x = 3 and the knob at x = 1, 3 >= 1 picks the head; a tie
  // does too.
  arrow->setLocalPosition(ahead(a) >= ahead(b) ? a : b);
  arrow->setRotation(degrees);
}

void StickBarrier::fixedUpdate() {
  if (beginMove) MoveStickBarrie();
}

engine::Vec2 StickBarrier::AxisOf(MOVETYPE type) {
  switch (type) {
    case MOVETYPE::RIGHT: return {1, 0};
    case MOVETYPE::LEFT: return {-1, 0};
    case MOVETYPE::UP: return {0, 1};
    case MOVETYPE::DOWN: return {0, -1};
    default: return {};
  }
}

void StickBarrier::MoveStickBarrie() {
  const bool slide = _moveType != MOVETYPE::FREE;
  if (slide && !moveBack) {
    // The outward slide has no arrival test here: the velocity is set again on each step until
    // moveBack or beginMove changes. With moveSpeed 2 the pin does 4 units per second.
    if (_rig2D) _rig2D->setVelocity(AxisOf(_moveType) * (moveSpeed * 2));
    return;
  }
  if (slide || !isMove2Pos) {
    engine::Vec2 target = moveBack ? vStartPos : vEndPos;
    // Easing covers a fraction of the remaining distance, so the pin only nears its target; the
    // arrival distance is what ends the motion.
    if (engine::Vec2::distance(transform().localPosition().xy(), target) < kArriveLocal) {
      beginMove = false;
      // Arriving back at the start rests the pin; arriving at the end parks a two-position pin.
      moveBack = !moveBack;
    } else {
      MoveStick(target);
    }
    return;
  }
  engine::Vec2 target = moveBack ? vStartPos : vEndPos;
  if (engine::Vec2::distance(transform().position().xy(), target) > kArriveWorld) {
    MoveStick2Pos(target);
  } else {
    if (_rig2D) _rig2D->setVelocity({});
    beginMove = false;
    moveBack = !moveBack;
  }
}

void StickBarrier::MoveStick(engine::Vec2 endPos) {
  // The clamp stops a large step from overshooting. With a 0.02 s step and moveSpeed 2, t is 0.04,
  // so each step closes 4% of the gap and the pin slows as it nears the end.
  float t = engine::clamp01(engine::Time::fixedDeltaTime() * moveSpeed);
  engine::Vec2 p = engine::Vec2::lerpUnclamped(transform().localPosition().xy(), endPos, t);
  transform().setLocalPosition({p.x, p.y, 0});
}

void StickBarrier::MoveStick2Pos(engine::Vec2 endPos) {
  float t = engine::clamp01(engine::Time::fixedDeltaTime() * moveSpeed);
  engine::Vec2 p = engine::Vec2::lerpUnclamped(transform().position().xy(), endPos, t);
  transform().setPosition({p.x, p.y, 0});
}

void StickBarrier::SaveStartPos() {
  vStartPos = transform().localPosition().xy();
  transform().setLocalPosition({vStartPos.x, vStartPos.y, 0});
}

void StickBarrier::SaveEndPos() {
  vEndPos = transform().localPosition().xy();
  // A start of exactly (0, 0) counts as not yet stored and takes the end position, so the next
  // line leaves the pin where it is instead of moving it to the origin.
  if (vStartPos == engine::Vec2{}) vStartPos = vEndPos;
  transform().setLocalPosition({vStartPos.x, vStartPos.y, 0});
}

void StickBarrier::StartByTouch() {
  if (beginMove) return;
  auto* sound = SoundManager::Instance();
  // A free pin leaves the key list at the touch, whereas a slide pin stays in it until
  // onBecameInvisible removes it.
  if (_moveType == MOVETYPE::FREE) {
    if (sound) sound->PlaySound(sound->acMoveStickClick);
    // Leaves the key list whether or not there is sound: the hero must not wait on a pin that
    // was pulled.
    if (auto* gm = GameManager::instance.get(); gm && gm->mapLevel) gm->mapLevel->RemoveKeyStick(*this);
  } else if (sound) {
    sound->PlaySound(sound->acMoveStick);
  }
  beginMove = true;
}

void StickBarrier::onBecameInvisible() {
  auto* gm = GameManager::instance.get();
  // A pin with moveBack set is returning or parked, so leaving the view does not remove it.
  if (!gm || gm->gameState != GameManager::GAMESTATE::PLAYING || moveBack) return;
  gameObject().setActive(false);
  if (gm->mapLevel) gm->mapLevel->RemoveKeyStick(*this);
}
