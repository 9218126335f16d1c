#pragma once
// The pointer events a component takes, one small interface each. The dispatcher sends an event
// to the nearest object, from the one under the pointer up through its parents, that has an
// active and enabled component implementing the interface, and to every such component on it.
// Enter and exit go to every object between the old and the new target and their common parent.
#include "engine/ui/pointer_event.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

// The pointer went down on something this object would drag (a scroll view stops gliding).
class DragPressHandler {
 public:
  virtual ~DragPressHandler() = default;
  virtual void onDragPress(const PointerEvent& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& e) = 0;
};

// Having a drag handler is what makes an object draggable.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEvent& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEvent& e) = 0;
};

class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void onDrop(const PointerEvent& e) = 0;
};

// The mouse wheel over an object; `delta` carries the wheel's amount.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(const PointerEvent& e) = 0;
};

// Selection (focus): the dispatcher selects the nearest Selectable under a press.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
  virtual void onDeselect() = 0;
};

}  // namespace engine
