/*
 * Moves a content rectangle under a view rectangle in response to drags, wheel steps, scrollbars
 * and its own velocity. The work rests on two boxes in the view's local space, refreshed by
 * updateBounds, and on offsetFor, which turns them into the correction that brings the content
 * back to its limits. The drag and wheel handlers place the content at once; lateUpdate then
 * glides or springs it while no drag runs, measures its speed while one does, and reports changes
 * to bars and listeners. Bars call back into setNormalizedAxis, but are themselves updated
 * silently, so neither side keeps triggering the other.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/scrollbar.h"

namespace engine {

VG_REGISTER_COMPONENT(ScrollView);

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is 0.
  smoothTime = std::max(1e-4f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. The result stays
  // within 0..1 however long the frame is.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    // Landing exactly on the target also brings the velocity to 0, so the next step starts at
    // rest.
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

namespace {

// The rubber band of an edge pulled past its limit, as on iOS: b = x d c / (d + c x) with
// c = 0.55, so the content follows ever less the further it is pulled and never passes d.
float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float x = std::fabs(overStretch);
  // A pull of 100 in a view 100 long gives 5500 / 155, about 35. The early return for an empty
  // view avoids 0 / 0 here.
  float b = x * viewSize * 0.55f / (viewSize + 0.55f * x);
  return overStretch < 0 ? -b : b;
}

float& axisOf(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float axisOf(const Vec3& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollView::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::of(gameObject());
}

bool ScrollView::canDrag() const { return isActiveAndEnabled() && content && viewRect(); }

void ScrollView::updateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  // Without a view both boxes keep their last values.
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = Bounds::fromMinMax({vr.xMin(), vr.yMin(), 0}, {vr.xMax(), vr.yMax(), 0});
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // Going through world space takes in any scale or rotation between content and view; the box is
  // the axis-aligned hull of the four corners in view space.
  auto corners = c->worldCorners();
  Vec3 mn{1e30f, 1e30f, 0}, mx{-1e30f, -1e30f, 0};
  for (Vec3 p : corners) {
    Vec3 l = view->transform().inverseTransformPoint(p);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y), 0};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y), 0};
  }
  contentBounds_ = Bounds::fromMinMax(mn, mx);
  // Content smaller than the view counts as view-sized, grown around its pivot: a short list
  // rests at the end its pivot names (the top for a list pivoted at its top).
  Vec3 size = contentBounds_.size(), viewSize = viewBounds_.size();
  Vec2 pivot = c->pivot();
  Vec3 center = contentBounds_.center;
  if (size.x < viewSize.x) {
    center.x += (viewSize.x - size.x) * (pivot.x - 0.5f);
    size.x = viewSize.x;
  }
  if (size.y < viewSize.y) {
    center.y += (viewSize.y - size.y) * (pivot.y - 0.5f);
    size.y = viewSize.y;
  }
  contentBounds_ = {center, size * 0.5f};
}

// A positive result moves the content right or up. For a view of 0..100 and content that would
// span -150..50, the right edge falls 50 short and offset.x is 50. Disabled axes and unrestricted
// movement give 0. Horizontally the left edge is tested first and so takes precedence.
Vec2 ScrollView::offsetFor(Vec2 delta) const {
  Vec2 offset;
  if (movementType == ScrollMovement::Unrestricted) return offset;
  Vec3 mn = contentBounds_.min(), mx = contentBounds_.max();
  Vec3 vmn = viewBounds_.min(), vmx = viewBounds_.max();
  if (horizontal) {
    float lo = mn.x + delta.x, hi = mx.x + delta.x;
    if (lo > vmn.x)
      offset.x = vmn.x - lo;
    else if (hi < vmx.x)
      offset.x = vmx.x - hi;
  }
  if (vertical) {
    float lo = mn.y + delta.y, hi = mx.y + delta.y;
    // The top edge wins: a list too short for its view keeps its first item in sight.
    if (hi < vmx.y)
      offset.y = vmx.y - hi;
    else if (lo > vmn.y)
      offset.y = vmn.y - lo;
  }
  return offset;
}

// A disabled axis keeps its current coordinate, so callers may compute both axes freely. The
// bounds are refreshed after a move, so later reads in the same frame match the new position.
void ScrollView::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->setAnchoredPosition(p);
    updateBounds();
  }
}

// A press alone stops a running glide, before any drag begins.
void ScrollView::onDragPress(const PointerEvent&) { velocity_ = {}; }

void ScrollView::onBeginDrag(const PointerEvent& e) {
  if (!canDrag()) return;
  updateBounds();
  pointerStartLocal_ = {};
  viewRect()->screenPointToLocal(e.position, pointerStartLocal_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollView::onDrag(const PointerEvent& e) {
  if (!dragging_ || !canDrag()) return;
  Vec2 local;
  if (!viewRect()->screenPointToLocal(e.position, local)) return;
  updateBounds();
  // Measured from the start of the drag, not from the last event, so edge corrections do not
  // accumulate and the content returns to the same place under the pointer.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = offsetFor(position - content->anchoredPosition());
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    // Give back part of the correction: the content follows the finger past the edge, damped.
    Vec3 viewSize = viewBounds_.size();
    // The offset points back inside, so subtracting its damped part leaves the content that far
    // outside the edge.
    if (offset.x != 0) position.x -= rubber(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= rubber(offset.y, viewSize.y);
  }
  setContentPosition(position);
}

// The velocity is left as lateUpdate last measured it; that is what the glide starts from.
void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::onScroll(const PointerEvent& e) {
  if (!canDrag()) return;
  updateBounds();
  // A wheel turned up shows what is above: the content moves down.
  Vec2 delta{e.delta.x, -e.delta.y};
  // With a single enabled axis, a wheel movement mainly along the other one is redirected to it,
  // so a vertical list also answers a sideways wheel.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
  Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped movement is corrected here. Elastic content may step past the edge, and
  // lateUpdate springs it back.
  if (movementType == ScrollMovement::Clamped) position += offsetFor(position - content->anchoredPosition());
  setContentPosition(position);
}

void ScrollView::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  updateBounds();
  float dt = Engine::current().unscaledDeltaTime();
  Vec2 offset = offsetFor({});
  // Skipped when the content is at rest within its limits, and when dt is 0.
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& v = axisOf(velocity_, a);
      if (movementType == ScrollMovement::Elastic && axisOf(offset, a) != 0) {
        float& p = axisOf(position, a);
        // The spring takes over the glide's velocity, so content that runs past an edge slows and
        // turns back smoothly. It works even with inertia off.
        p = smoothDamp(p, p + axisOf(offset, a), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a velocity
        // of 1000 is 135 after one second, in however many frames. Below 1 unit per second it is
        // cut to 0, or the glide would creep on almost without end.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        axisOf(position, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      Vec2 back = offsetFor(position - c->anchoredPosition());
      position += back;
      // A clamped edge stops the glide there.
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
    setContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends toward the measured speed, by a sixth per frame at 60 frames a second, so one uneven
    // frame before release does not decide the glide. The cap at 1 keeps a long frame from
    // overshooting the measurement.
    velocity_ = Vec2::lerpUnclamped(velocity_, measured, std::min(1.f, dt * 10));
  }
  Vec2 now = c->anchoredPosition();
  if (!havePrevious_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || now != prevPosition_) {
    updateScrollbars(offset);
    onValueChanged.invoke(normalizedPosition());
    // Taken after the listeners ran, so a move they make through setNormalizedPosition is part of
    // the snapshot and does not count as a change, or as drag speed, next frame.
    updatePrevious();
  }
}

void ScrollView::updatePrevious() {
  if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  havePrevious_ = true;
}

Vec2 ScrollView::normalizedPosition() {
  updateBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float cs = axisOf(contentBounds_.size(), a), vs = axisOf(viewBounds_.size(), a);
    float cmin = axisOf(contentBounds_.min(), a), vmin = axisOf(viewBounds_.min(), a);
    // Content that fits has nothing to scroll, and dividing by the difference would fail, so the
    // answer is just one end or the other. Otherwise, a view starting at 0 and 100 long with
    // content starting at -50 and 300 long gives 50 / 200 = 0.25. Content pulled past an edge
    // gives values outside 0..1.
    if (cs <= vs + 1e-4f)
      axisOf(out, a) = vmin > cmin + 1e-4f ? 1.f : 0.f;
    else
      axisOf(out, a) = (vmin - cmin) / (cs - vs);
  }
  return out;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
  setNormalizedAxis(p.x, 0);
  setNormalizedAxis(p.y, 1);
}

// Places one axis directly, whether or not that axis is enabled, and does not clamp the value.
void ScrollView::setNormalizedAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  updateBounds();
  float hidden = axisOf(contentBounds_.size(), axis) - axisOf(viewBounds_.size(), axis);
  // With 200 hidden, a value of 0.25 wants the content's low edge 50 below the view's; if it is
  // now 200 below, the position grows by 150.
  float wantMin = axisOf(viewBounds_.min(), axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float target = axisOf(pos, axis) + wantMin - axisOf(contentBounds_.min(), axis);
  // Differences up to 0.01 are ignored and leave the velocity alone; a real move ends the glide on
  // this axis.
  if (std::fabs(axisOf(pos, axis) - target) > 0.01f) {
    axisOf(pos, axis) = target;
    c->setAnchoredPosition(pos);
    axisOf(velocity_, axis) = 0;
    updateBounds();
  }
}

void ScrollView::updateScrollbars(Vec2 offset) {
  Vec2 norm = normalizedPosition();
  auto show = [&](Scrollbar* bar, int a) {
    if (!bar) return;
    float cs = axisOf(contentBounds_.size(), a);
    // The handle shrinks while the content is past an edge: a view of 100 over content of 400
    // gives 0.25, but 0.2 when pulled 20 too far.
    float size = cs > 0 ? clamp01((axisOf(viewBounds_.size(), a) - std::fabs(axisOf(offset, a))) / cs) : 1;
    bar->setSize(size);
    bar->setValueWithoutNotify(axisOf(norm, a));
  };
  show(horizontalScrollbar.get(), 0);
  show(verticalScrollbar.get(), 1);
}

void ScrollView::visit(FieldVisitor& v) {
  field(v, "content", content);
  field(v, "viewport", viewport);
  field(v, "horizontal", horizontal);
  field(v, "vertical", vertical);
  field(v, "movementType", movementType);
  field(v, "elasticity", elasticity);
  field(v, "inertia", inertia);
  field(v, "decelerationRate", decelerationRate);
  field(v, "scrollSensitivity", scrollSensitivity);
  field(v, "horizontalScrollbar", horizontalScrollbar);
  field(v, "verticalScrollbar", verticalScrollbar);
  field(v, "onValueChanged", onValueChanged.persistentCalls());
}

// The tokens are kept so that onDisable can remove these same listeners.
void ScrollView::onEnable() {
  if (Scrollbar* h = horizontalScrollbar.get())
    hBarToken_ = h->onValueChanged.addListener(*this, [this](float v) { setNormalizedAxis(v, 0); });
  if (Scrollbar* b = verticalScrollbar.get())
    vBarToken_ = b->onValueChanged.addListener(*this, [this](float v) { setNormalizedAxis(v, 1); });
}

void ScrollView::onDisable() {
  if (Scrollbar* h = horizontalScrollbar.get()) h->onValueChanged.removeListener(hBarToken_);
  if (Scrollbar* b = verticalScrollbar.get()) b->onValueChanged.removeListener(vBarToken_);
  dragging_ = false;
  velocity_ = {};
}

}  // namespace engine
