/*
 * Keeps one State per pointer and turns its samples into handler calls. process() hit-tests the
 * new position, updates the hover chain, then presses, moves or releases, so handlers see the
 * current hit. A frame runs beginFrame(), then the samples, then refreshStill(), which relies on
 * movedThisFrame to skip pointers already tested. Objects are held by Ref because handlers may
 * destroy them between steps.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>

#include "engine/ui/handler_dispatch.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Creates the state on first use. The reference holds only until states_ grows or loses an entry.
PointerDispatcher::State& PointerDispatcher::state(int pointerId) {
  for (auto& s : states_)
    if (s.pointerId == pointerId) return s;
  State s;
  s.pointerId = pointerId;
  s.ev.pointerId = pointerId;
  states_.push_back(std::move(s));
  return states_.back();
}

GameObject* PointerDispatcher::hovered(int pointerId) const {
  for (auto& s : states_)
    if (s.pointerId == pointerId) return s.hoverChain.empty() ? nullptr : s.hoverChain.front().get();
  return nullptr;
}

bool PointerDispatcher::pressed(int pointerId) const {
  for (auto& s : states_)
    if (s.pointerId == pointerId) return s.down;
  return false;
}

PointerHit PointerDispatcher::topHit(Vec2 screen) {
  auto hits = ui_.raycast(screen, true);
  return hits.empty() ? PointerHit{} : hits.front();
}

void PointerDispatcher::beginFrame() {
  for (auto& s : states_) s.movedThisFrame = false;
}

// Moving from button A to button B in the same panel exits A and enters B; the panel, being in
// both chains, hears nothing. A null target exits the whole chain.
void PointerDispatcher::updateHover(State& s, GameObject* target) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = target; o; o = o->parent()) chain.emplace_back(o);
  auto inChain = [](const std::vector<Ref<GameObject>>& c, GameObject* o) {
    return std::any_of(c.begin(), c.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
  };
  auto old = std::move(s.hoverChain);
  // Stored before any handler runs, so hovered() already answers with the new target.
  s.hoverChain = chain;
  s.ev.entered = target;
  // Exits from the old target up to the first object shared with the new chain; enters likewise.
  for (auto& r : old) {
    GameObject* o = r.get();
    if (!o) continue;
    if (inChain(chain, o)) break;
    sendTo<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(s.ev); });
  }
  for (auto& r : chain) {
    GameObject* o = r.get();
    if (!o) continue;
    if (inChain(old, o)) break;
    sendTo<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(s.ev); });
  }
  // Leaving the pressed object while held cancels its click for good.
  if (s.down && s.ev.pressed && !inChain(s.hoverChain, s.ev.pressed.get())) s.ev.eligibleForClick = false;
}

void PointerDispatcher::process(const PointerSample& sample) {
  State& s = state(sample.pointerId);
  s.ev.delta = sample.position - s.position;
  s.position = sample.position;
  s.ev.position = sample.position;
  s.movedThisFrame = true;
  s.ev.hit = topHit(sample.position);
  switch (sample.phase) {
    case PointerPhase::Down:
      // A second down without an up ends the first press as cancelled, so its handlers still get
      // their up and end drag but no click.
      if (s.down) release(s, true);
      updateHover(s, s.ev.hit.object.get());
      press(s);
      break;
    case PointerPhase::Move:
      updateHover(s, s.ev.hit.object.get());
      if (s.down) move(s);
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      // Hover comes before release, so a pointer that has left the pressed object loses its click
      // in time.
      updateHover(s, s.ev.hit.object.get());
      if (s.down) release(s, sample.phase == PointerPhase::Cancel);
      if (sample.isTouch()) {
        updateHover(s, nullptr);
        // This destroys the state `s` refers to, so it must stay the last use of it.
        std::erase_if(states_, [&](const State& x) { return x.pointerId == sample.pointerId; });
      }
      break;
  }
}

void PointerDispatcher::press(State& s) {
  PointerEvent& ev = s.ev;
  s.down = true;
  ev.pressPosition = s.position;
  ev.pressHit = ev.hit;
  ev.delta = {};
  ev.eligibleForClick = true;
  ev.dragging = false;
  // Reset before the handlers below run, since one of them may clear it to start dragging at once.
  ev.useDragThreshold = true;
  GameObject* target = ev.hit.object.get();

  ui_.setSelected(findHandler<SelectHandler>(target));
  Ref<GameObject> pressed = sendUp<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(ev); });
  // With no down handler, the nearest click handler takes the press, so a later release can click
  // it.
  if (!pressed) pressed = findHandler<PointerClickHandler>(target);
  ev.pressed = pressed;
  ev.dragged = findHandler<DragHandler>(target);
  if (ev.dragged) sendTo<DragPressHandler>(ev.dragged.get(), [&](DragPressHandler& h) { h.onDragPress(ev); });
}

void PointerDispatcher::move(State& s) {
  PointerEvent& ev = s.ev;
  // Pressed at (100, 100) and now at (106, 108), the distance is 10, which meets the default
  // threshold.
  if (ev.dragged && !ev.dragging && 
      (s.position - ev.pressPosition).length() >= (ev.useDragThreshold ? dragThreshold : 0.f)) {
    // Reported from where the press began, so the dragger moves by the whole distance.
    PointerEvent begin = ev;
    begin.position = ev.pressPosition;
    begin.delta = {};
    sendTo<BeginDragHandler>(ev.dragged.get(), [&](BeginDragHandler& h) { h.onBeginDrag(begin); });
    ev.dragging = true;
    if (ev.pressed && ev.pressed.get() != ev.dragged.get()) {
      Ref<GameObject> was = ev.pressed;
      // Cleared before the up is sent, so the handler sees a press that can no longer click.
      ev.eligibleForClick = false;
      ev.pressed = nullptr;
      sendTo<PointerUpHandler>(was.get(), [&](PointerUpHandler& h) { h.onPointerUp(ev); });
    }
  }
  if (ev.dragging && ev.dragged)
    sendTo<DragHandler>(ev.dragged.get(), [&](DragHandler& h) { h.onDrag(ev); });
}

// Order matters: up, click, drop, end drag, and only then are the event's references cleared, so
// each handler can still read what was pressed and dragged.
void PointerDispatcher::release(State& s, bool cancelled) {
  PointerEvent& ev = s.ev;
  s.down = false;
  Ref<GameObject> pressed = ev.pressed;
  if (pressed) sendTo<PointerUpHandler>(pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(ev); });
  GameObject* clickUnder = findHandler<PointerClickHandler>(ev.hit.object.get());
  // The nearest click handler under the release must be the very object that took the press; a
  // parent's click handler does not stand in for it.
  if (!cancelled && pressed && pressed.get() == clickUnder && ev.eligibleForClick)
    sendTo<PointerClickHandler>(pressed.get(), [&](PointerClickHandler& h) { h.onPointerClick(ev); });
  if (ev.dragging) {
    // A cancelled drag drops nothing, yet its dragger is still told that the drag ended.
    if (!cancelled) sendUp<DropHandler>(ev.hit.object.get(), [&](DropHandler& h) { h.onDrop(ev); });
    if (ev.dragged) sendTo<EndDragHandler>(ev.dragged.get(), [&](EndDragHandler& h) { h.onEndDrag(ev); });
  }
  ev.pressed = nullptr;
  ev.dragged = nullptr;
  ev.dragging = false;
  ev.eligibleForClick = false;
}

void PointerDispatcher::scroll(Vec2 delta) {
  State& s = state(kMousePointerId);
  // Works on a copy, so the wheel amount does not overwrite the mouse's own movement delta.
  PointerEvent ev = s.ev;
  ev.delta = delta;
  sendUp<ScrollHandler>(topHit(s.position).object.get(), [&](ScrollHandler& h) { h.onScroll(ev); });
}

void PointerDispatcher::refreshStill() {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (s.movedThisFrame) continue;
    s.ev.hit = topHit(s.position);
    s.ev.delta = {};
    GameObject* now = s.ev.hit.object.get();
    GameObject* before = s.hoverChain.empty() ? nullptr : s.hoverChain.front().get();
    // If the hovered object was destroyed and nothing is under the pointer, both are null; the
    // second test catches this, so surviving parents still get their exits.
    if (now != before || (!s.hoverChain.empty() && !s.hoverChain.front())) updateHover(s, now);
  }
}

}  // namespace engine
