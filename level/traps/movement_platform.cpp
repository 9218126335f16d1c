/*
 * Moves the platform by one physics step at a time towards the point `isMoveToEndPos` selects.
 * Coming near either point starts a routine that changes this flag after the wait, while
 * fixedUpdate keeps running.
 */
#include "level/traps/movement_platform.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

VG_REGISTER_COMPONENT(MovementPlatform);

void MovementPlatform::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "rig", rig);
  field(v, "moveSpeed", moveSpeed);
  field(v, "vPosStart", vPosStart);
  field(v, "vPosEnd", vPosEnd);
  field(v, "isMoveToEndPos", isMoveToEndPos);
  field(v, "waitTime", waitTime);
}

void MovementPlatform::awake() {
  if (!rig) rig = gameObject().getComponent<engine::Rigidbody2D>();
}

// With a parent merely shifted by (10, 0), local (2, 0) becomes (12, 0); without a parent, local
// is already world.
engine::Vec3 MovementPlatform::World(engine::Vec3 local) const {
  const engine::Transform* parent = transform().parent();
  return parent ? parent->transformPoint(local) : local;
}

namespace {
float Distance2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

engine::Routine MovementPlatform::TurnAfterWait(bool backToStart) {
  co_await engine::WaitSeconds{waitTime};
  isMoveToEndPos = backToStart;
}

void MovementPlatform::fixedUpdate() {
  if (moveSpeed == 0 || !rig) return;
  const engine::Vec2 p2 = rig->position();
  const engine::Vec3 p{p2.x, p2.y, 0};
  const engine::Vec3 start = World(vPosStart), end = World(vPosEnd);
  // One wait per visit: the platform turns `waitTime` after it first came near that point.
  const int nearNow = Distance2D(p, end) < kArrived ? 2 : Distance2D(p, start) < kArrived ? 1 : 0;
  // `_near` keeps later steps at the same point from starting more waits; leaving the point resets
  // it to 0.
  if (nearNow != 0 && nearNow != _near) startRoutine(TurnAfterWait(nearNow == 2));
  _near = nearNow;
  engine::Vec3 target;
  // Set means heading for the start, whatever the name suggests.
  if (isMoveToEndPos) {
    target = start;
  } else {
    if (Distance2D(p, end) < kRest) return;
    target = end;
  }
  const float gap = Distance2D(p, target);
  // At the target there is no direction to take: the last one stays and the body stays put.
  if (gap <= 1e-6f) return;
  dir = {(target.x - p.x) / gap, (target.y - p.y) / gap, 0};
  // Capped at the gap to prevent overshoot: speed 2 with a 0.02 s step moves 0.04, or 0.01 if only
  // that remains.
  const float step = std::min(gap, moveSpeed * engine::Engine::current().fixedDeltaTime());
  rig->movePosition({p.x + dir.x * step, p.y + dir.y * step});
}
