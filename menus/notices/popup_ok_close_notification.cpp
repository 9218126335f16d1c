/*
 * Sets the device's present progress against server values passed in by the caller. Initialized
 * reads the device's level, coins and skin count itself, then hands each pair to Row, which
 * decides the side for each text and the arrow. The figures are a snapshot, so a later change in
 * progress shows only after another Initialized. The two buttons and the two named operations end
 * in the same handlers.
 */
#include "menus/notices/popup_ok_close_notification.h"

#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/operations.h"
#include "engine/core/strings.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupOkCloseNotification);

void PopupOkCloseNotification::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "txtMessage", txtMessage);
  field(v, "txtTitle", txtTitle);
  field(v, "btnOk", btnOk);
  field(v, "btnClose", btnClose);
  field(v, "greenArrow", greenArrow);
  field(v, "redArrow", redArrow);
  field(v, "txtLevelLeft", txtLevelLeft);
  field(v, "txtCoinLeft", txtCoinLeft);
  field(v, "txtTotalSkinLeft", txtTotalSkinLeft);
  field(v, "txtTitleLeft", txtTitleLeft);
  field(v, "txtLevelRight", txtLevelRight);
  field(v, "arrowLevelRigth", arrowLevelRigth);
  field(v, "txtCoinRight", txtCoinRight);
  field(v, "arrowCoinRigth", arrowCoinRigth);
  field(v, "txtTotalSkinRight", txtTotalSkinRight);
  field(v, "arrowSkinRigth", arrowSkinRigth);
  field(v, "txtTitleRight", txtTitleRight);
}

bool PopupOkCloseNotification::invokeOperation(std::string_view name) {
  static const engine::OperationTable<PopupOkCloseNotification> ops{
      {"OnOkButtonPressed", &PopupOkCloseNotification::OnOkButtonPressed},
      {"OnCloseButtonPressed", &PopupOkCloseNotification::OnCloseButtonPressed}};
  // The popup's own names are tried first; the base class gets only those the table doesn't
  // handle.
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

void PopupOkCloseNotification::Initialized(Action actionOk, Action actionClose, const std::string& message,
                                           const std::string& title, int serverLevel, int serverCoin,
                                           int serverTotalSkin, const std::string& titleRight,
                                           const std::string& titleLeft, bool isBackup) {
  _actionOk = std::move(actionOk);
  _actionClose = std::move(actionClose);
  if (txtMessage) txtMessage->setText(message);
  if (txtTitle) txtTitle->setText(title);
  screen_wiring::Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
  screen_wiring::Rewire(btnClose, *this, [this] { OnCloseButtonPressed(); });
  const int deviceLevel = Utils::CurrentLevel();
  const int deviceCoin = Utils::currentCoin;
  const auto* dc = DataController::instance.get();
  // Without a DataController the device counts as having 0 skins, and the row is compared on that
  // number.
  const int deviceSkins = dc ? dc->TotalSkinUnlocked() : 0;
  // Shown one-based; a level at the top of the range is shown as it is rather than wrapped.
  auto levelText = [](int level) {
    // Widened before adding: a stored 0 shows as 1, and 2147483647 shows as 2147483648, where an
    // int sum would overflow.
    return engine::format("等级 {0}", static_cast<long long>(level) + 1);
  };
  // The raw numbers go along with the texts because the arrow is chosen by comparing values, not
  // strings.
  Row(txtLevelLeft.get(), txtLevelRight.get(), arrowLevelRigth.get(), levelText(serverLevel), levelText(deviceLevel),
      serverLevel, deviceLevel, isBackup);
  Row(txtCoinLeft.get(), txtCoinRight.get(), arrowCoinRigth.get(), engine::format("{0}", serverCoin),
      engine::format("{0}", deviceCoin), serverCoin, deviceCoin, isBackup);
  Row(txtTotalSkinLeft.get(), txtTotalSkinRight.get(), arrowSkinRigth.get(), engine::format("{0}", serverTotalSkin),
      engine::format("{0}", deviceSkins), serverTotalSkin, deviceSkins, isBackup);
  if (txtTitleLeft) txtTitleLeft->setText(titleLeft);
  if (txtTitleRight) txtTitleRight->setText(titleRight);
}

void PopupOkCloseNotification::Row(engine::Label* left, engine::Label* right, engine::Image* arrow,
                                   const std::string& serverText, const std::string& deviceText, int server,
                                   int device, bool isBackup) {
  // With server 12 and device 9, a restore shows 12 on the left and 9 on the right, and 12 > 9
  // gives the green arrow. A backup swaps the sides to 9 and 12, and since 12 < 9 is false the
  // arrow is red.
  if (left) left->setText(isBackup ? deviceText : serverText);
  if (right) right->setText(isBackup ? serverText : deviceText);
  if (!arrow) return;
  // Set both ways, so an arrow hidden by an earlier tie comes back when the popup is filled again
  // with differing values.
  arrow->gameObject().setActive(server != device);
  if (server == device) return;
  // The right side gains when its new value (the other side's) is above its present one.
  const bool gains = isBackup ? server < device : server > device;
  arrow->setSprite(gains ? greenArrow : redArrow);
}

void PopupOkCloseNotification::OnOkButtonPressed() {
  if (_actionOk) _actionOk();
  // Hiding comes last, after the action, so the action can't reuse this same popup for a follow-up
  // message: it would be hidden on return.
  gameObject().setActive(false);
}

void PopupOkCloseNotification::OnCloseButtonPressed() {
  if (_actionClose) _actionClose();
  gameObject().setActive(false);
}
