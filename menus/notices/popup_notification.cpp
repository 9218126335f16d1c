/*
 * Fills a message popup and sends its OK press, whether from the button or from an operation
 * called by name, to the action stored by the latest Initialized.
 */
#include "menus/notices/popup_notification.h"

#include "engine/core/operations.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupNotification);

void PopupNotification::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "txtMessage", txtMessage);
  engine::field(v, "btnOk", btnOk);
}

bool PopupNotification::invokeOperation(std::string_view name) {
  static const engine::OperationTable<PopupNotification> ops{{"OnOkButtonPressed", &PopupNotification::OnOkButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

void PopupNotification::Initialized(std::function<void()> actionOk, const std::string& message) {
  _actionOk = std::move(actionOk);
  if (txtMessage) txtMessage->setText(message);
  screen_wiring::Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
}

void PopupNotification::OnOkButtonPressed() {
  // Nothing here hides the popup, so closing it is up to the action.
  if (_actionOk) _actionOk();
}
