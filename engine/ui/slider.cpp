/*
 * Pointer input and values set from code meet in set(), which clamps, stores, moves the anchors
 * and then notifies. A press or drag becomes a fraction of the track, which setNormalizedValue
 * maps onto the range. Field visiting hands out value_ directly, bypassing set(), so onEnable
 * clamps and shows it again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

VG_REGISTER_COMPONENT(Slider);

float Slider::clampValue(float v) const {
  // std::clamp needs its low bound no greater than its high one, so the two are ordered first;
  // minValue may exceed maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
  v = clampValue(v);
  bool changed = v != value_;
  value_ = v;
  showValue();
  // Listeners run last, so one that reads value() sees the new value. Setting the current value
  // again only refreshes the rectangles.
  if (changed && notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, a value of 4 gives -6 /
  // -10 = 0.6.
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::showValue() {
  int axis = slideAxis(direction);
  float t = normalizedValue();
  // RightToLeft at 0.25 gives t = 0.75: the fill spans 0.75 to 1 and the handle sits at 0.75.
  if (slideReversed(direction)) t = 1 - t;
  auto setAxis = [&](Vec2 v, float x) {
    (axis == 0 ? v.x : v.y) = x;
    return v;
  };
  if (RectTransform* f = fillRect.get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    if (slideReversed(direction))
      mn = setAxis(mn, t);
    else
      mx = setAxis(mx, t);
    f->setAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    Vec2 mn = setAxis({0, 0}, t), mx = setAxis({1, 1}, t);
    h->setAnchors(mn, mx);
  }
}

RectTransform* Slider::track() const {
  RectTransform* part = handleRect.get() ? handleRect.get() : fillRect.get();
  return part ? part->parentRectTransform() : nullptr;
}

void Slider::followPointer(const PointerEvent& e) {
  RectTransform* t = track();
  float along;
  // `along` is set only when fractionAlong succeeds, so the order of these conditions matters.
  if (t && fractionAlong(*t, e.position, direction, along)) setNormalizedValue(along);
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (isActiveAndEnabled() && isInteractable()) followPointer(e);
}

// The handle follows the finger from the first pixel, not after the drag threshold.
void Slider::onDragPress(const PointerEvent& e) { e.useDragThreshold = false; }

void Slider::onDrag(const PointerEvent& e) {
  if (isActiveAndEnabled() && isInteractable()) followPointer(e);
}

void Slider::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "fillRect", fillRect);
  field(v, "handleRect", handleRect);
  field(v, "direction", direction);
  field(v, "minValue", minValue);
  field(v, "maxValue", maxValue);
  field(v, "wholeNumbers", wholeNumbers);
  field(v, "value", value_);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
}

void Slider::onEnable() {
  Selectable::onEnable();
  value_ = clampValue(value_);
  showValue();
}

}  // namespace engine
