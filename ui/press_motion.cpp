/*
 * Passes a control's press and release to the motion that fits its interactable state. InitMotions
 * belongs after the stored fields are visited and before the first press, as an empty slot plays
 * nothing.
 */
#include "ui/press_motion.h"

#include "ui/motion_factory.h"

namespace Forgeline::UniUI {

void PressMotion::visit(engine::FieldVisitor& v) {
  engine::field(v, "isMotion", isMotion);
  engine::field(v, "allowMotionDisable", allowMotionDisable);
  engine::field(v, "motionType", motionType);
  engine::field(v, "motionTypeDisable", motionTypeDisable);
  VisitMotion(v, "_motion", _motion);
  VisitMotion(v, "_motionDisable", _motionDisable);
}

void PressMotion::InitMotions() {
  if (!isMotion) return;
  SettleMotion(_motion, motionType);
  // Choose reads the second slot only with this flag on, so it is not filled otherwise.
  if (!allowMotionDisable) return;
  SettleMotion(_motionDisable, motionTypeDisable);
}

IMotion* PressMotion::Choose(bool interactable) const {
  return (!interactable && allowMotionDisable) ? _motionDisable.get() : _motion.get();
}

void PressMotion::Down(bool interactable, engine::RectTransform* affect) {
  // The flags change even without isMotion, since ClickAllowed and BeginUp depend on them.
  IsRelease = false;
  IsPrevent = false;
  if (!isMotion) return;
  if (IMotion* m = Choose(interactable)) m->MotionDown(DefaultScale, affect);
}

void PressMotion::Up(bool interactable, engine::RectTransform* affect) {
  IsRelease = true;
  if (!isMotion) return;
  if (IMotion* m = Choose(interactable)) m->MotionUp(DefaultScale, affect);
}

}  // namespace Forgeline::UniUI
