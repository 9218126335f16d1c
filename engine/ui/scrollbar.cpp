/*
 * Keeps a value and a handle size, both 0..1, and shows them by setting the handle's anchors
 * within its parent, the track. Pointer positions become track fractions through alongTrack;
 * presses and drags turn these into values and pass them through set, which snaps, redraws and
 * notifies.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

VG_REGISTER_COMPONENT(Scrollbar);

float Scrollbar::snapped(float v) const {
  v = clamp01(v);
  // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::set(float v, bool notify) {
  v = snapped(v);
  bool changed = v != value_;
  value_ = v;
  showValue();
  if (changed && notify) onValueChanged.invoke(v);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
  size_ = clamp01(s);
  showValue();
}

void Scrollbar::showValue() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int axis = slideAxis(direction);
  // The handle's low edge travels only over the track left free by its size: value 0.25 and size
  // 0.2 give 0.2..0.4, or 0.6..0.8 when reversed.
  float start = value_ * (1 - size_);
  if (slideReversed(direction)) start = 1 - start - size_;
  Vec2 mn{0, 0}, mx{1, 1};
  (axis == 0 ? mn.x : mn.y) = start;
  (axis == 0 ? mx.x : mx.y) = start + size_;
  h->setAnchors(mn, mx);
}

bool Scrollbar::alongTrack(Vec2 screen, float& t) const {
  RectTransform* tr = track();
  return tr && fractionAlong(*tr, screen, direction, t);
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (!isActiveAndEnabled() || !isInteractable()) return;
  float t;
  if (!alongTrack(e.position, t)) return;
  float start = value_ * (1 - size_);
  draggingHandle_ = t >= start && t <= start + size_;
  grab_ = t - start;
  if (draggingHandle_ || size_ >= 1) return;
  // One page toward the pointer.
  float page = size_ / std::max(1e-4f, 1 - size_);
  setValue(t < start ? value_ - page : value_ + page);
}

void Scrollbar::onDragPress(const PointerEvent& e) { e.useDragThreshold = false; }

// Tested again because the press may have paged the handle under the pointer.
void Scrollbar::onBeginDrag(const PointerEvent& e) {
  float t;
  if (!alongTrack(e.position, t)) return;
  float start = value_ * (1 - size_);
  draggingHandle_ = t >= start && t <= start + size_;
  grab_ = t - start;
}

void Scrollbar::onDrag(const PointerEvent& e) {
  if (!draggingHandle_ || !isActiveAndEnabled() || !isInteractable() || size_ >= 1) return;
  float t;
  if (!alongTrack(e.position, t)) return;
  // Inverts the start formula: t 0.45, grab 0.05 and size 0.2 give 0.4 / 0.8 = 0.5. A full-size
  // handle has returned above, as it would divide by 0.
  setValue((t - grab_) / (1 - size_));
}

void Scrollbar::visit(FieldVisitor& v) {
  Selectable::visit(v);
  field(v, "handleRect", handleRect);
  field(v, "direction", direction);
  field(v, "value", value_);
  field(v, "size", size_);
  field(v, "numberOfSteps", numberOfSteps);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  // visit binds the value and size fields directly, without moving the handle.
  showValue();
}

}  // namespace engine
