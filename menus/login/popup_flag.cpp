/*
 * Runs the chooser on a pending choice, Utils::tempCountryCode, which Initialize seeds from the
 * stored country. Initialize has to run before the cells are bound, since they compare their rows
 * with that value. OK copies the choice to Data, repaints the login popup and then runs the
 * caller's action.
 */
#include "menus/login/popup_flag.h"

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/operations.h"
#include "foundation/util_ex.h"
#include "menus/game_popup.h"
#include "menus/login/popup_login.h"

VG_REGISTER_COMPONENT(PopupFlag);

void PopupFlag::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "scroller", scroller);
  engine::field(v, "container", container);
}

bool PopupFlag::invokeOperation(std::string_view name) {
  static const engine::OperationTable<PopupFlag> ops{{"OnOkButtonPresed", &PopupFlag::OnOkButtonPresed},
                                                     {"OnCloseButtonPressed", &PopupFlag::OnCloseButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

void PopupFlag::Initialize(std::function<void()> action) {
  Utils::tempCountryCode = Data::UserCountryCode();
  _action = std::move(action);
}

void PopupFlag::onEnable() {
  UniPopupBase::onEnable();
  // Clearing comes before the scroller builds; the other way round it would remove the new cells.
  if (auto* c = container.get()) UtilEx::Clear(c->transform());
  if (auto* s = scroller.get()) s->ForeInitialized();
}

void PopupFlag::OnOkButtonPresed() {
  Data::UserCountryCode(Utils::tempCountryCode);
  auto* popups = GamePopup::Instance();
  auto* login = popups ? dynamic_cast<PopupLogin*>(popups->popupLoginHandler.get()) : nullptr;
  // Read back through CurrentCountryCode, so the popup shows the same code that registration will
  // send.
  if (login) login->ShowCountry(PopupLogin::CurrentCountryCode());
  if (_action) _action();
}

void PopupFlag::OnCloseButtonPressed() {
  if (auto* p = GamePopup::Instance()) p->Hide();
}
