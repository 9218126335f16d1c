/*
 * Runs a toggle's press motion and applies its on/off look. Pointer events go to the base toggle
 * and to press_, which can hold back a release or a click; a value change arrives through a
 * listener held from onEnable to onDisable and ends in Refresh. start records the resting scale
 * that Refresh gives back to a separate affected object when the toggle goes off.
 */
#include "ui/uni_tap.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(UniTap);
VG_REGISTER_COMPONENT(UniTapTMP);

engine::RectTransform* UniTap::AffectObject() const {
  if (isAffectToSelf) {
    engine::Graphic* g = targetGraphic.get();
    return g ? engine::RectTransform::of(g->gameObject()) : nullptr;
  }
  engine::Image* img = affectObject.get();
  return img ? engine::RectTransform::of(img->gameObject()) : nullptr;
}

engine::Image* UniTap::TargetGraphicImage() const { return dynamic_cast<engine::Image*>(targetGraphic.get()); }
engine::Image* UniTap::GraphicImage() const { return dynamic_cast<engine::Image*>(graphic.get()); }

void UniTap::onEnable() {
  engine::Toggle::onEnable();
  // The flag keeps repeated enables from adding a second listener, which the single token could
  // not remove.
  if (!listening_) {
    valueToken_ = onValueChanged.addListener([this](bool on) { OnValueChanged(on); });
    listening_ = true;
  }
}

void UniTap::onDisable() {
  if (listening_) {
    onValueChanged.removeListener(valueToken_);
    listening_ = false;
  }
  engine::Toggle::onDisable();
}

void UniTap::start() {
  engine::Toggle::start();
  press_.InitMotions();
  if (auto* affect = AffectObject()) {
    press_.DefaultScale = affect->transform().localScale();
    // Replaces any loaded unSelectedScale with the scale the object has at start.
    unSelectedScale = press_.DefaultScale;
  } else {
    engine::log::warn("UniTap '{}': nothing to animate or scale", gameObject().name());
  }
}

void UniTap::OnValueChanged(bool) { Refresh(); }

void UniTap::Refresh() {
  const bool on = isOn();
  for (auto& o : activeObjects)
    if (o) o->gameObject().setActive(on);
  // Runs second, so an object in both lists ends up following this one.
  for (auto& o : deactiveObjects)
    if (o) o->gameObject().setActive(!on);
  if (isSwitchSprite) {
    const engine::AssetKey& sprite = on ? activeSprite : deactiveSprite;
    engine::Image* target = isAffectToSelf ? TargetGraphicImage() : affectObject.get();
    if (target) target->setSprite(sprite);
  }
  // Objects and sprite are already switched by now; isExpan gates just the layout sizes and the
  // scale.
  if (!isExpan) return;
  if (isExpanLayout && layoutElement) {
    const engine::Vec2 size = on ? valueExpand : valueFlexible;
    // A negative (unset) flexible size is never replaced.
    if (layoutElement->flexibleWidth >= 0) layoutElement->flexibleWidth = size.x;
    // Each axis is tested by its own current value: on switching on, width 0 and height -1 with
    // valueExpand {1, 1} become 1 and -1.
    if (layoutElement->flexibleHeight >= 0) layoutElement->flexibleHeight = size.y;
  }
  if (!isAffectToSelf) {
    if (auto* affect = AffectObject()) {
      // The stored resting scale moves together with the object's own, so both agree after the
      // switch.
      press_.DefaultScale = on ? selectedScale : unSelectedScale;
      affect->transform().setLocalScale(press_.DefaultScale);
    }
  }
}

void UniTap::onPointerDown(const engine::PointerEvent& e) {
  engine::Toggle::onPointerDown(e);
  press_.Down(interactable(), AffectObject());
}

void UniTap::onPointerUp(const engine::PointerEvent& e) {
  // When refused, neither the base toggle nor the motion sees the release.
  if (!press_.BeginUp()) return;
  engine::Toggle::onPointerUp(e);
  press_.Up(interactable(), AffectObject());
}

void UniTap::onPointerExit(const engine::PointerEvent& e) {
  engine::Toggle::onPointerExit(e);
  if (press_.IsRelease) return;
  // Set before onPointerUp, so the flag is already up when BeginUp and Up run.
  press_.IsPrevent = true;
  onPointerUp(e);
}

void UniTap::onPointerClick(const engine::PointerEvent& e) {
  // A refused click does not reach the base toggle.
  if (!press_.ClickAllowed()) return;
  engine::Toggle::onPointerClick(e);
}

void UniTap::visit(engine::FieldVisitor& v) {
  engine::Toggle::visit(v);
  engine::field(v, "pivot", pivot);
  engine::field(v, "activeObjects", activeObjects);
  engine::field(v, "deactiveObjects", deactiveObjects);
  engine::field(v, "isSwitchSprite", isSwitchSprite);
  engine::field(v, "activeSprite", activeSprite);
  engine::field(v, "deactiveSprite", deactiveSprite);
  engine::field(v, "isAffectToSelf", isAffectToSelf);
  engine::field(v, "affectObject", affectObject);
  engine::field(v, "isExpan", isExpan);
  engine::field(v, "isExpanLayout", isExpanLayout);
  engine::field(v, "layoutElement", layoutElement);
  engine::field(v, "valueExpand", valueExpand);
  engine::field(v, "valueFlexible", valueFlexible);
  engine::field(v, "selectedScale", selectedScale);
  engine::field(v, "unSelectedScale", unSelectedScale);
  press_.visit(v);
}

void UniTapTMP::visit(engine::FieldVisitor& v) {
  UniTap::visit(v);
  engine::field(v, "text", text);
}

}  // namespace Forgeline::UniUI
