#pragma once
// What a pointer handler is told: which pointer, where it is and was pressed, and which objects
// the dispatcher has tied to it (entered, pressed, dragged). Positions are screen pixels.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_sample.h"

namespace engine {

class Graphic;

struct PointerHit {
  Ref<GameObject> object;  // the graphic's object
  Ref<Graphic> graphic;
  Vec3 worldPosition;
  Vec2 screenPosition;
  explicit operator bool() const { return bool(object); }
};

struct PointerEvent {
  int pointerId = kMousePointerId;
  Vec2 position;       // now
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the press began
  PointerHit hit;      // the topmost target under the pointer now (may be empty)
  PointerHit pressHit; // the topmost target when the press began
  Ref<GameObject> entered;  // the object the pointer is over
  Ref<GameObject> pressed;  // the object that took the press (down handler, else click handler)
  Ref<GameObject> dragged;  // the object that takes the drag
  bool dragging = false;
  // Still clickable: released over the pressed object without having left it or given the
  // press to a drag elsewhere.
  bool eligibleForClick = false;
  // A drag handler told of the press may start dragging without the threshold (a slider).
  mutable bool useDragThreshold = true;
  bool isTouch() const { return pointerId != kMousePointerId; }
};

}  // namespace engine
