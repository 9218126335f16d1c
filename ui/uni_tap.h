/*
 * Holds a toggle's settings as public fields and exposes them again through IToggle and
 * IToggleAffect, for code that knows just the interfaces. Press settings and flags live in press_,
 * to which the IUniDynamic members forward. Setters store values without touching the screen, so a
 * new sprite or object list shows after the next Refresh. UniTapTMP adds a label reference to the
 * same behaviour.
 */
#pragma once
// A toggle with the press motion of UniButton that also switches objects, a sprite, layout sizes
// and a scale when its on/off state changes. It follows its own value changes only while enabled;
// nothing applies the state at start (the visuals follow the first change).
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/toggle.h"
#include "ui/press_motion.h"
#include "ui/uni_interfaces.h"

namespace Forgeline::UniUI {

class UniTap : public engine::Toggle, public IToggle, public IToggleAffect {
  VG_COMPONENT(UniTap)
 public:
  EPivot pivot = EPivot::MiddleCenter;
  std::vector<engine::Ref<engine::RectTransform>> activeObjects, deactiveObjects;
  bool isSwitchSprite = false;
  // Refresh applies these only while isSwitchSprite is set.
  engine::AssetKey activeSprite, deactiveSprite;
  // True makes targetGraphic the animated element and sprite target, false affectObject; the
  // on/off scale is applied only when false.
  bool isAffectToSelf = true;
  engine::Ref<engine::Image> affectObject;
  bool isExpan = false;
  // Has an effect only together with isExpan and a layoutElement.
  bool isExpanLayout = false;
  engine::Ref<engine::LayoutElement> layoutElement;
  engine::Vec2 valueExpand{1, 1};
  // The sizes for off, with valueExpand as the counterpart for on; x goes to flexibleWidth and y
  // to flexibleHeight.
  engine::Vec2 valueFlexible{-1, -1};
  // Written as it stands when the toggle goes on with isExpan set and isAffectToSelf false, so a
  // visible object needs a nonzero scale here.
  engine::Vec3 selectedScale{0, 0, 0};
  // Overwritten at start with the animated element's scale, if there is such an element.
  engine::Vec3 unSelectedScale{0, 0, 0};

  // Applies the on/off state.
  void Refresh();
  // Calling this directly equals calling Refresh, as the argument is ignored and isOn() is read
  // instead.
  void OnValueChanged(bool isOn);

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
  // This setter and the two after it belong to no interface, so callers need the UniTap itself.
  void IsRelease(bool v) { press_.IsRelease = v; }
  void IsPrevent(bool v) { press_.IsPrevent = v; }
  void MotionTypeDisable(EUIMotionType t) { press_.motionTypeDisable = t; }

  // IToggle
  bool IsSwitchSprite() const override { return isSwitchSprite; }
  const std::vector<engine::Ref<engine::RectTransform>>& ActiveObjects() const override { return activeObjects; }
  // Taken by value and moved in, so passing a temporary avoids copying the list.
  void ActiveObjects(std::vector<engine::Ref<engine::RectTransform>> o) override { activeObjects = std::move(o); }
  const std::vector<engine::Ref<engine::RectTransform>>& DeactiveObjects() const override { return deactiveObjects; }
  void DeactiveObjects(std::vector<engine::Ref<engine::RectTransform>> o) override { deactiveObjects = std::move(o); }
  const engine::AssetKey& ActiveSprite() const override { return activeSprite; }
  void ActiveSprite(engine::AssetKey s) override { activeSprite = std::move(s); }
  const engine::AssetKey& DeactiveSprite() const override { return deactiveSprite; }
  void DeactiveSprite(engine::AssetKey s) override { deactiveSprite = std::move(s); }
  engine::Image* TargetGraphicImage() const override;
  engine::Image* GraphicImage() const override;

  // IToggleAffect
  bool IsExpan() const override { return isExpan; }
  engine::LayoutElement* LayoutElement() const override { return layoutElement.get(); }
  engine::Vec2 ValueExpand() const override { return valueExpand; }
  engine::Vec2 ValueFlexible() const override { return valueFlexible; }
  engine::Vec3 SelectedScale() const override { return selectedScale; }
  engine::Vec3 UnSelectedScale() const override { return unSelectedScale; }
  engine::Vec3 DefaultScale() const override { return press_.DefaultScale; }
  // Lasts until start or a Refresh that changes the scale records another one.
  void DefaultScale(engine::Vec3 s) override { press_.DefaultScale = s; }
  bool IsAffectToSelf() const override { return isAffectToSelf; }
  engine::RectTransform* AffectObject() const override;

  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onPointerExit(const engine::PointerEvent& e) override;
  void onPointerClick(const engine::PointerEvent& e) override;

  void visit(engine::FieldVisitor& v) override;

 private:
  PressMotion press_;
  // Meaningful only while listening_ is true; its value is not tested to tell whether a listener
  // exists.
  engine::EventToken valueToken_ = 0;
  bool listening_ = false;
};

class UniTapTMP : public UniTap, public IUniTMP {
  VG_COMPONENT(UniTapTMP)
 public:
  // Toggling does not change the label; it is just held, exposed and visited.
  engine::Ref<engine::Label> text;
  engine::Label* Text() const override { return text.get(); }
  void visit(engine::FieldVisitor& v) override;
};

}  // namespace Forgeline::UniUI
