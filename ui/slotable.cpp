/*
 * Tracks the draggable a slot holds and switches its raycast off while a drag is under way.
 * onEnable subscribes to the drag hub and looks up the held item; onDisable removes both
 * subscriptions by their tokens. PlaceItem, AddItem and RemoveItem all end in DestroyItem, so an
 * override of that method changes all three.
 */
#include "ui/slotable.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "ui/draggable_item.h"

namespace Forgeline::UniUI {

VG_REGISTER_COMPONENT(Slotable);

IDraggable* Slotable::Item() const { return dynamic_cast<IDraggable*>(item_.get()); }

// The item is stored as a component reference, so a draggable that is not a component is held as
// null.
void Slotable::Item(IDraggable* item) { item_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(item)); }

void Slotable::onEnable() {
  if (!listening_) {
    // The hub's handlers capture a reference, not this, and check it before each call.
    engine::Ref<Slotable> self(this);
    start_ = DragAndDrop::AddOnStartDragItem([self](IDraggable& i) {
      if (self) self->OnStartDragItem(i);
    });
    end_ = DragAndDrop::AddOnEndDragItem([self](IDraggable& i) {
      if (self) self->OnEndDragItem(i);
    });
    listening_ = true;
  }
  Item(gameObject().getComponentInChildren<DraggableItem>());
}

void Slotable::onDisable() {
  if (!listening_) return;
  DragAndDrop::RemoveOnStartDragItem(start_);
  DragAndDrop::RemoveOnEndDragItem(end_);
  listening_ = false;
}

void Slotable::OnStartDragItem(IDraggable&) {
  if (auto* i = Item()) i->UpdateRaycast(false);
}

void Slotable::OnEndDragItem(IDraggable&) {
  if (auto* i = Item()) i->UpdateRaycast(true);
}

void Slotable::DestroyItem() {
  if (auto* i = Item()) engine::destroy(i->ThisGameObject());
  item_ = {};
}

void Slotable::PlaceItem(IDraggable* item) {
  if (item) DestroyItem();
}

void Slotable::AddItem(IDraggable* item) {
  if (item) PlaceItem(item);
}

void Slotable::visit(engine::FieldVisitor& v) {
  engine::field(v, "slotType", slotType);
  engine::field(v, "useSelf", useSelf);
}

}  // namespace Forgeline::UniUI
