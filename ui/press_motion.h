#pragma once
// The press handling the button and the toggle share: the motion slots, their settling at start,
// the choice of slot by the interactable state, and the press bookkeeping. A press clears both
// flags; a release (real or caused by leaving) sets IsRelease; leaving during a press also sets
// IsPrevent; with both set the click is swallowed and later releases and exits are ignored until
// the next press.
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "ui/e_ui_motion_type.h"
#include "ui/i_motion.h"

namespace Forgeline::UniUI {

struct PressMotion {
  bool isMotion = false;
  bool allowMotionDisable = false;
  EUIMotionType motionType = EUIMotionType::Immediate;
  EUIMotionType motionTypeDisable = EUIMotionType::Immediate;
  MotionPtr _motion;
  MotionPtr _motionDisable;
  bool IsRelease = false;
  bool IsPrevent = false;
  engine::Vec3 DefaultScale{1, 1, 1};

  void visit(engine::FieldVisitor& v);
  // Once at start: nothing without isMotion.
  void InitMotions();
  IMotion* Choose(bool interactable) const;

  void Down(bool interactable, engine::RectTransform* affect);
  // False when the release is to be ignored (already released).
  bool BeginUp() const { return !IsRelease; }
  void Up(bool interactable, engine::RectTransform* affect);
  bool ClickAllowed() const { return !(IsRelease && IsPrevent); }
};

}  // namespace Forgeline::UniUI
