#pragma once
// A draggable UI item. Beginning a drag (while DragAndDrop::enableDrag) makes it the dragged item,
// lets the pointer through its image and raises the start event; ending the drag, or the item being
// disabled, raises the end event, clears the dragged item and the item's slot, and makes its image
// take the pointer again, so an item dropped outside any slot can be dragged again.
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "ui/drag_and_drop.h"

namespace Forgeline::UniUI {

class Slotable;

class DraggableItem : public engine::Component,
                      public IDraggable,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
  VG_COMPONENT(DraggableItem)
 public:
  engine::Ref<engine::Image> image;

  engine::RectTransform* CanvasTransform() const override { return canvasTransform_.get(); }
  void CanvasTransform(engine::RectTransform* t) { canvasTransform_ = engine::Ref<engine::RectTransform>(t); }
  bool EnableDrag() const override { return DragAndDrop::enableDrag; }
  int Id() const override { return id_; }
  ISlot* RootSlot() const override;
  void UpdateRaycast(bool enable) override;
  engine::GameObject& ThisGameObject() override { return gameObject(); }

  virtual void Initialized(engine::RectTransform* canvasTransform) { CanvasTransform(canvasTransform); }
  // Only a Slotable (or none) is taken.
  void UpdateRootSlot(ISlot* slot);
  virtual void Release();

  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  void onDisable() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Ref<Slotable> _rootSlot;
  engine::Ref<engine::RectTransform> canvasTransform_;
  int id_ = 0;
};

}  // namespace Forgeline::UniUI
