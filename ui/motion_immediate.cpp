/*
 * Switches between rest and pressed scale in one write, with no animation between.
 */
#include "ui/motion_immediate.h"

#include "engine/core/game_object.h"

namespace Forgeline::UniUI {

// Rest scale (2, 1, 1) with factors (0.95, 0.95, 1) gives (1.9, 0.95, 1).
engine::Vec3 PressedScale(engine::Vec3 s, engine::Vec3 p) { return {s.x * p.x, s.y * p.y, 1}; }

void MotionImmediate::MotionUp(engine::Vec3 defaultScale, engine::RectTransform* affectObject) {
  if (affectObject) affectObject->transform().setLocalScale(defaultScale);
}

void MotionImmediate::MotionDown(engine::Vec3 defaultScale, engine::RectTransform* affectObject) {
  // Starts from the given rest scale, not the current one, so repeated presses do not compound.
  if (affectObject) affectObject->transform().setLocalScale(PressedScale(defaultScale, percentScaleDown));
}

void MotionImmediate::visit(engine::FieldVisitor& v) { engine::field(v, "percentScaleDown", percentScaleDown); }

}  // namespace Forgeline::UniUI
