// The menus' side of CloudRestoreScreens: the comparison dialog of the popup manager, the main
// menu's labels, the settings screen's cover and the menu room. Installed when the program starts,
// as every linked component registers itself.
#include "app/backend/cloud_restore_screens.h"
#include "engine/core/game_object.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "menus/menu_room_slot.h"
#include "menus/rooms/base_room.h"
#include "menus/settings/popup_setting.h"

namespace {

class MenuCloudRestoreScreens : public CloudRestoreScreens {
 public:
  void ShowOkCloseNotification(std::function<void()> actionRestore, std::function<void()> actionBackup,
                               const Comparison& c) override {
    auto* p = GamePopup::Instance();
    if (!p) return;
    p->ShowOkCloseNotification(std::move(actionRestore), std::move(actionBackup), c.message, c.title, c.serverLevel,
                               c.serverCoin, c.serverTotalSkin, c.titleRight, c.titleLeft, c.isBackup);
  }
  void SetMenuTexts(const std::string& levelText, const std::string& coinText) override {
    auto* menu = MenuController::instance.get();
    if (!menu) return;
    if (menu->txtCurrentLevel) menu->txtCurrentLevel->setText(levelText);
    if (menu->txtCoin) menu->txtCoin->setText(coinText);
  }
  void SetActiveBlock(bool state) override {
    auto* p = GamePopup::Instance();
    if (!p || !p->popupSettingHandler) return;
    if (auto* settings = dynamic_cast<PopupSetting*>(p->popupSettingHandler.get())) settings->SetActiveBlock(state);
  }
  void ShowMenuRoomAgain() override {
    auto* p = GamePopup::Instance();
    if (!p) return;
    // The restored profile may name another room: a fresh view from the bridge's template, then the old one goes.
    engine::Ref<BaseRoom> old = p->menuRoom;
    p->menuRoom = nullptr;
    MenuRoomSlot::ShowRoom(false, true, nullptr);
    if (old) engine::destroy(old->gameObject());
  }
};

const bool kInstalled = [] {
  CloudRestoreScreens::Install(std::make_shared<MenuCloudRestoreScreens>());
  return true;
}();

}  // namespace
