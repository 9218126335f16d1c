/*
 * Runs one item's drag from begin to release through the DragAndDrop state that items share; the
 * end of a drag and a disable both finish in Release.
 */
#include "ui/draggable_item.h"

#include "engine/core/game_object.h"
#include "ui/slotable.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(DraggableItem);

ISlot* DraggableItem::RootSlot() const { return _rootSlot.get(); }

void DraggableItem::UpdateRaycast(bool enable) {
  if (auto* img = image.get()) img->raycastTarget = enable;
}

void DraggableItem::UpdateRootSlot(ISlot* slot) {
  // A slot of another class casts to null, which leaves the item without a slot.
  _rootSlot = engine::Ref<Slotable>(dynamic_cast<Slotable*>(slot));
}

void DraggableItem::Release() {
  // Raised before the clearing below, so listeners can still read dragItem and RootSlot.
  DragAndDrop::InvokeOnEndDrag(*this);
  // An item disabled while another is dragged must not end that other drag.
  if (DragAndDrop::dragItem == this) DragAndDrop::dragItem = nullptr;
  _rootSlot = {};
  UpdateRaycast(true);
}

void DraggableItem::onBeginDrag(const engine::PointerEvent&) {
  if (!DragAndDrop::enableDrag) return;
  DragAndDrop::dragItem = this;
  UpdateRaycast(false);
  DragAndDrop::InvokeOnStartDrag(*this);
}

void DraggableItem::onDrag(const engine::PointerEvent&) {}

void DraggableItem::onEndDrag(const engine::PointerEvent&) { Release(); }

void DraggableItem::onDisable() { Release(); }

void DraggableItem::visit(engine::FieldVisitor& v) { engine::field(v, "image", image); }

}  // namespace Forgeline::UniUI
