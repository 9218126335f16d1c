/*
 * Connects the two buttons of an invitation popup to the caller's actions and opens the social
 * page on OK. Initialized stores both actions and wires the buttons; neither handler hides the
 * popup, so that is left to the actions.
 */
#include "menus/notices/popup_ok_notification.h"

#include "app/profile/config.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "engine/platform/platform.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupOkNotification);

void PopupOkNotification::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "btnBack", btnBack);
  engine::field(v, "btnOk", btnOk);
}

bool PopupOkNotification::invokeOperation(std::string_view name) {
  // GotoFacebook can also be called by name, which opens the page without running the OK action.
  static const engine::OperationTable<PopupOkNotification> ops{
      {"OnBackButtonPressed", &PopupOkNotification::OnBackButtonPressed},
      {"OnOkButtonPressed", &PopupOkNotification::OnOkButtonPressed},
      {"GotoFacebook", &PopupOkNotification::GotoFacebook}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

void PopupOkNotification::Initialized(std::function<void()> actionBack, std::function<void()> actionOk) {
  _actionBack = std::move(actionBack);
  _actionOk = std::move(actionOk);
  screen_wiring::Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  screen_wiring::Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
}

void PopupOkNotification::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

void PopupOkNotification::OnOkButtonPressed() {
  if (_actionOk) _actionOk();
  // Runs even when no OK action was given.
  GotoFacebook();
}

void PopupOkNotification::GotoFacebook() {
  // An empty address is a valid setup: the press then only leaves a log line.
  if (const std::string& url = Config::SocialPageUrl(); !url.empty())
    engine::openUrl(url);
  else
    engine::log::info("social page: none configured");
}
