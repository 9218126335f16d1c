#pragma once
// Base of the popup screens: shown by activating its object, closed by deactivating it, layered by
// its own canvas's sorting order.
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "ui/i_uni_popup_handler.h"

namespace Forgeline::UniUI {

class UniPopupBase : public engine::Component, public IUniPopupHandler {
  VG_COMPONENT(UniPopupBase)
 public:
  engine::Ref<engine::Canvas> canvas;

  engine::GameObject& ThisGameObject() override { return gameObject(); }
  engine::Canvas* Canvas() override { return canvas.get(); }
  void Show() override;
  void Close() override;
  // Nothing without a canvas.
  void UpdateSortingOrder(int sortingOrder) override;

  void visit(engine::FieldVisitor& v) override;
};

}  // namespace Forgeline::UniUI
