/*
 * Holds the label, the button and the pending action of a message popup, which Initialized has to
 * supply before OK has anything to run.
 */
#pragma once
// A one-button message: the message shown, OK runs the caller's action.
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupNotification : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupNotification)
 public:
  engine::Ref<engine::Label> txtMessage;
  engine::Ref<Forgeline::UniUI::UniButton> btnOk;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized(std::function<void()> actionOk, const std::string& message);
  void OnOkButtonPressed();

 private:
  // Empty until Initialized, and replaced by each later call.
  std::function<void()> _actionOk;
};
