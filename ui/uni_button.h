#pragma once
// A button with a press motion: while held, the button's target graphic (or `affectObject`)
// shrinks or swells on the unscaled clock and springs back, whatever the game's time scale.
// Leaving the button while it is held plays the release and cancels the click, even if the
// pointer comes back before the release. Callers use the button part: onClick and interactable.
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "ui/press_motion.h"
#include "ui/uni_interfaces.h"

namespace Forgeline::UniUI {

class UniButton : public engine::Button, public IButton, public IAffect {
  VG_COMPONENT(UniButton)
 public:
  EPivot pivot = EPivot::MiddleCenter;
  bool isAffectToSelf = true;
  engine::Ref<engine::RectTransform> affectObject;

  // IUniDynamic
  EPivot Pivot() const override { return pivot; }
  bool IsMotion() const override { return press_.isMotion; }
  void IsMotion(bool on) override { press_.isMotion = on; }
  bool AllowMotionDisable() const override { return press_.allowMotionDisable; }
  bool IsRelease() const override { return press_.IsRelease; }
  bool IsPrevent() const override { return press_.IsPrevent; }
  EUIMotionType MotionType() const override { return press_.motionType; }
  EUIMotionType MotionTypeDisable() const override { return press_.motionTypeDisable; }
  IMotion* Motion() const override { return press_._motion.get(); }
  IMotion* MotionDisable() const override { return press_._motionDisable.get(); }
  void IsRelease(bool v) { press_.IsRelease = v; }
  void IsPrevent(bool v) { press_.IsPrevent = v; }
  void MotionType(EUIMotionType t) { press_.motionType = t; }
  void MotionTypeDisable(EUIMotionType t) { press_.motionTypeDisable = t; }
  void AllowMotionDisable(bool on) { press_.allowMotionDisable = on; }
  // The slots as the editor fills them, before start settles them.
  MotionPtr& MotionSlot() { return press_._motion; }
  MotionPtr& MotionDisableSlot() { return press_._motionDisable; }

  // IAffect
  engine::Vec3 DefaultScale() const override { return press_.DefaultScale; }
  void DefaultScale(engine::Vec3 s) override { press_.DefaultScale = s; }
  bool IsAffectToSelf() const override { return isAffectToSelf; }
  engine::RectTransform* AffectObject() const override;

  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onPointerExit(const engine::PointerEvent& e) override;
  void onPointerClick(const engine::PointerEvent& e) override;

  void visit(engine::FieldVisitor& v) override;

 private:
  PressMotion press_;
};

class UniButtonTMP : public UniButton, public IUniTMP {
  VG_COMPONENT(UniButtonTMP)
 public:
  engine::Ref<engine::Label> text;
  engine::Label* Text() const override { return text.get(); }
  void visit(engine::FieldVisitor& v) override;
};

}  // namespace Forgeline::UniUI
