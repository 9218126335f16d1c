#pragma once
// The country chooser: the list of 230 countries with the stored country ticked. Tapping a row
// moves the tick (Utils::tempCountryCode); OK stores it and shows it on the login popup; leaving
// any other way stores nothing. The list is rebuilt from the top on every opening.
//
// OK and close are bound in the template:
//   "onClick": [{"target": {"ref": "flag"}, "component": "PopupFlag", "operation": "OnOkButtonPresed"}]
#include <functional>

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "menus/login/flag_scroll_controller.h"
#include "ui/uni_popup_base.h"

class PopupFlag : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupFlag)
 public:
  engine::Ref<FlagScrollController> scroller;
  // The list's content; every child is destroyed on opening, so the cell template lies elsewhere.
  engine::Ref<engine::RectTransform> container;

  void Initialize(std::function<void()> action);
  void OnOkButtonPresed();
  // The close control of the template: closes the top popup; stores nothing.
  void OnCloseButtonPressed();

  void onEnable() override;
  bool invokeOperation(std::string_view name) override;
  void visit(engine::FieldVisitor& v) override;

 private:
  std::function<void()> _action;
};
