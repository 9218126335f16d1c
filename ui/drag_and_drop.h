#pragma once
// The drag-and-drop scaffold: a hub that tracks the dragged item and tells the slots when a drag
// starts and ends, so that the items lying in slots let the pointer through to the slots during a
// drag. Moving and placing items is left to the game (nothing follows the pointer, a drop does
// nothing, a swap swaps nothing).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Forgeline::UniUI {

class ISlot;

enum class SlotType : int { Swap = 0, DropOnly = 1, DragOnly = 2 };
enum class TriggerType : int { DropRequest = 0, DropEventEnd = 1, ItemAdded = 2, ItemWillBeDestroyed = 3 };

class IDraggable {
 public:
  virtual ~IDraggable() = default;
  virtual engine::RectTransform* CanvasTransform() const = 0;
  virtual bool EnableDrag() const = 0;
  virtual int Id() const = 0;
  virtual ISlot* RootSlot() const = 0;
  virtual void UpdateRaycast(bool enable) = 0;
  virtual engine::GameObject& ThisGameObject() = 0;
};

class ISlot {
 public:
  virtual ~ISlot() = default;
  virtual SlotType GetSlotType() const = 0;
  virtual bool UseSelf() const = 0;
  virtual IDraggable* Item() const = 0;
  virtual void OnStartDragItem(IDraggable& item) = 0;
  virtual void OnEndDragItem(IDraggable& item) = 0;
  virtual void PlaceItem(IDraggable* item) = 0;
  virtual void AddItem(IDraggable* item) = 0;
  virtual void RemoveItem() = 0;
  virtual void SwapItems(ISlot* slotA, ISlot* slotB) = 0;
};

using DragEvent = std::function<void(IDraggable&)>;

class DragAndDrop {
 public:
  static IDraggable* dragItem;
  static bool enableDrag;

  // Handlers run in the order added; adding and removing swap in a new list at once, so a handler
  // may add or remove handlers while the event runs.
  static engine::EventToken AddOnStartDragItem(DragEvent handler);
  static void RemoveOnStartDragItem(engine::EventToken token);
  static engine::EventToken AddOnEndDragItem(DragEvent handler);
  static void RemoveOnEndDragItem(engine::EventToken token);
  static void InvokeOnStartDrag(IDraggable& item);
  static void InvokeOnEndDrag(IDraggable& item);
  static std::size_t HandlerCount();
};

}  // namespace Forgeline::UniUI
