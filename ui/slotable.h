#pragma once
// A drop slot. While enabled it listens to the hub: during any drag the item it holds lets the
// pointer through to the slot underneath. It takes as its item the first draggable on itself or
// its children when enabled. Placing or adding an item destroys the held one; dropping and
// swapping change nothing.
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_handlers.h"
#include "ui/drag_and_drop.h"

namespace Forgeline::UniUI {

class Slotable : public engine::Component, public ISlot, public engine::DropHandler {
  VG_COMPONENT(Slotable)
 public:
  SlotType slotType = SlotType::Swap;
  bool useSelf = false;

  SlotType GetSlotType() const override { return slotType; }
  bool UseSelf() const override { return useSelf; }
  IDraggable* Item() const override;
  void Item(IDraggable* item);
  void OnStartDragItem(IDraggable& item) override;
  void OnEndDragItem(IDraggable& item) override;
  void PlaceItem(IDraggable* item) override;
  virtual void DestroyItem();
  void AddItem(IDraggable* item) override;
  void RemoveItem() override { DestroyItem(); }
  void SwapItems(ISlot*, ISlot*) override {}
  void onDrop(const engine::PointerEvent&) override {}

  void onEnable() override;
  void onDisable() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Component> item_;
  engine::EventToken start_ = 0, end_ = 0;
  bool listening_ = false;
};

}  // namespace Forgeline::UniUI

VG_ENUM_NAMES(Forgeline::UniUI::SlotType, {"Swap", 0}, {"DropOnly", 1}, {"DragOnly", 2});
