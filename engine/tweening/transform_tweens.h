#pragma once
// Tweens of a scene object's placement. Each reads its start value when it starts (after its
// delay), dies with the object, and counts the object as its target for killTarget.
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tweening/tween.h"

namespace engine {

Tween moveTo(Transform& t, Vec3 world, float duration);
Tween moveXTo(Transform& t, float worldX, float duration);
Tween localMoveTo(Transform& t, Vec3 local, float duration);
Tween localMoveXTo(Transform& t, float x, float duration);
Tween localMoveYTo(Transform& t, float y, float duration);
Tween scaleTo(Transform& t, Vec3 scale, float duration);
Tween scaleTo(Transform& t, float uniform, float duration);
// Shakes the local scale out by `punch` and back (punchShape), ending at the scale it had when
// it started. A punch on an object that is still punching first ends the old one, so repeated
// punches never leave the object grown or shrunk.
Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// To `degrees` about z the shortest way round (350 -> 10 turns +20, not -340); ends at exactly
// `degrees`.
Tween localRotateTo(Transform& t, float degrees, float duration);

}  // namespace engine
