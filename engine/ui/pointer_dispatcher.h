#pragma once
// Turns the frame's pointer samples into UI events, pointer by pointer:
//   - enter / exit as the object under the pointer changes (a touch exits everything on release);
//   - down to the nearest down handler under the press (else the nearest click handler takes the
//     press), selection of the nearest selectable;
//   - up to the object that took the press; click to it only when the release is over it and the
//     pointer never left it while held (leaving cancels the click even if it comes back);
//   - begin drag once the pointer moves dragThreshold pixels with a drag handler under the press,
//     which takes the press away from a different pressed object (a button in a scroll view);
//     drag on every move; drop where it is released and end drag.
#include <functional>
#include <vector>

#include "engine/input/pointer_sample.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class UiSystem;

class PointerDispatcher {
 public:
  explicit PointerDispatcher(UiSystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // screen pixels

  void process(const PointerSample& sample);
  void scroll(Vec2 delta);
  // Re-tests pointers that did not move this frame, so the UI moving under them enters and exits.
  void refreshStill();
  void beginFrame();

  // The object under a pointer after its last event; null when none (or the pointer is unknown).
  GameObject* hovered(int pointerId) const;
  bool pressed(int pointerId) const;

 private:
  struct State {
    int pointerId = kMousePointerId;
    Vec2 position;
    bool down = false;
    bool movedThisFrame = false;
    PointerEvent ev;
    std::vector<Ref<GameObject>> hoverChain;  // the object under the pointer, then its parents
  };
  State& state(int pointerId);
  PointerHit topHit(Vec2 screen);
  void updateHover(State& s, GameObject* target);
  void press(State& s);
  void move(State& s);
  void release(State& s, bool cancelled);

  UiSystem& ui_;
  std::vector<State> states_;
};

}  // namespace engine
