// The menus' side of LevelScreens: the popup manager and the level-end offer panels. Installed
// when the program starts, as every linked component registers itself.
#include "engine/core/game_object.h"
#include "level/controller/level_screens.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "menus/popup_gift.h"
#include "menus/popup_new_skin.h"
#include "menus/rooms/base_room.h"
#include "menus/skin_shop/popup_skin.h"

namespace {

// Keeps no state of its own: calls that need the popup manager fetch it anew, and without one they
// do nothing or answer false or null. The calls that answer a bool after showing a popup read its
// handler back from the manager, so true means the popup exists, not that the player has answered;
// the answer comes later through the actions passed in.
class MenuLevelScreens : public LevelScreens {
 public:
  bool BlocksTouches() override {
    // A popup counts once it has been made, while its object is shown.
    auto shown = [](const GamePopup::Handler& h) { return h && h->ThisGameObject().activeInHierarchy(); };
    auto* popup = GamePopup::Instance();
    // Only these four popups block touches; the rate and notice popups opened further down don't
    // count. The test is activeInHierarchy, so a popup under a hidden parent doesn't block either.
    return popup && (shown(popup->popupCastleHandler) || shown(popup->popupShopHandler) ||
                     shown(popup->popupSkinHandler) || shown(popup->popupDailyRewardHandler));
  }

  void ShareRoomCamera() override {
    // Both canvases are needed: the room canvas takes over whatever camera the main canvas has at
    // the time of the call.
    if (auto* popup = GamePopup::Instance(); popup && popup->canvasRoom && popup->canvas)
      popup->canvasRoom->worldCamera = popup->canvas->worldCamera;
  }

  void ShowGift(engine::GameObject& panel, Claim claim) override {
    PopupGift* gift = panel.getComponent<PopupGift>();
    // A panel without the component stays as it was, and its claim is dropped without running.
    if (!gift) return;
    // The panel is wired first and switched on after, so it already has its claim action when it
    // appears.
    gift->Initialized(Arm(*gift, std::move(claim)), nullptr);
    gift->gameObject().setActive(true);
  }

  void ShowNewSkin(engine::GameObject& panel, int skinId, const std::string& skinName, const std::string& cost,
                   Claim claim) override {
    PopupNewSkin* skin = panel.getComponent<PopupNewSkin>();
    if (!skin) return;
    // The reverse order of ShowGift: Initialized runs here on an object that has already been
    // switched on. Arm takes a PopupGift, so PopupNewSkin has to stay usable as one.
    skin->gameObject().setActive(true);
    skin->Initialized(skinId, skinName, cost, Arm(*skin, std::move(claim)), nullptr);
  }

  void PrepareMenuRoom() override {
    // The arguments are hide and dance: the room is asked for ahead of time, hidden and with the
    // hero not dancing.
    if (auto* p = GamePopup::Instance()) p->ShowRoom(true, false);
  }
  void DropMenuRoom() override {
    auto* p = GamePopup::Instance();
    if (!p) return;
    if (p->menuRoom) engine::destroy(p->menuRoom->gameObject());
    // Cleared at once, so that later calls find no menu room rather than one already handed to
    // destroy.
    p->menuRoom = nullptr;
  }
  void UnlockRoomItem(const engine::Template& room, int slot, Action onCompleted, Action cameraEffect) override {
    auto* p = GamePopup::Instance();
    if (!p) return;
    // Both actions go to the room view; when the manager gives no view, neither of them runs.
    if (BaseRoom* view = p->ShowRoomGameplayOf(room)) view->UnlockItem(slot, std::move(onCompleted), std::move(cameraEffect));
  }
  engine::GameObject* ShowCurrentRoom() override {
    auto* p = GamePopup::Instance();
    if (!p) return nullptr;
    p->ShowRoomGameplay(false, false, false);
    // Read back after the request, since the manager may still have no current room; the caller
    // then gets null.
    return p->currentRoom ? &p->currentRoom->gameObject() : nullptr;
  }
  void HideCurrentRoom() override {
    if (auto* p = GamePopup::Instance()) p->HideRoom();
  }
  void ShowCurrentRoomFigure(bool shown) override {
    if (BaseRoom* room = current()) if (room->skeleton) room->skeleton->gameObject().setActive(shown);
  }
  void ShowCurrentRoomContinue(bool shown) override {
    if (BaseRoom* room = current()) if (room->btnContinue) room->btnContinue->gameObject().setActive(shown);
  }
  engine::GameObject* MenuRoomObject() override {
    auto* p = GamePopup::Instance();
    // Only looks the room up: unlike PrepareMenuRoom, it never asks for one to be made.
    return p && p->menuRoom ? &p->menuRoom->gameObject() : nullptr;
  }
  void ShowMenuRoomFigure(bool shown) override {
    auto* p = GamePopup::Instance();
    if (p && p->menuRoom && p->menuRoom->skeleton) p->menuRoom->skeleton->gameObject().setActive(shown);
  }
  void ShowMenuRoomDancing() override {
    auto* p = GamePopup::Instance();
    if (!p) return;
    // The intro switched the room on itself, which ShowRoom leaves alone: set it up here, so the
    // room it hands over dances in the chosen skin and its continue button is wired.
    BaseRoom* room = p->menuRoom.get();
    // Tests the room's own switch, not that of its parents. A missing or switched-off room takes
    // the other branch, where the manager shows it with the hero dancing.
    if (room && room->gameObject().activeSelf())
      room->Initialized(true);
    else
      p->ShowRoom(false, true);
  }
  void ShowMenuHome() override {
    if (auto* menu = MenuController::instance.get()) menu->ShowHome();
  }
  bool ShowRate(Action back, Action ok) override {
    auto* p = GamePopup::Instance();
    if (!p) return false;
    p->ShowRatePopup(std::move(back), std::move(ok));
    return static_cast<bool>(p->popupRateHandler);
  }

  bool ShowCastle(Action back, Action closeBoard, Action build) override {
    auto* p = GamePopup::Instance();
    if (!p) return false;
    p->ShowCastlePopup(std::move(back), std::move(closeBoard), std::move(build), nullptr);
    return static_cast<bool>(p->popupCastleHandler);
  }
  bool ShowSkinShop(Action back, Action buyByCoin, std::function<void(Action)> dailyReward) override {
    auto* p = GamePopup::Instance();
    if (!p) return false;
    p->ShowSkinPopup(std::move(back), std::move(buyByCoin), std::move(dailyReward), nullptr, nullptr);
    return static_cast<bool>(p->popupSkinHandler);
  }
  bool ShowDailyReward(Action back, Action claim, std::function<void(int)> special, Action updateCurrency) override {
    auto* p = GamePopup::Instance();
    if (!p) return false;
    p->ShowDailyRewardPopup(std::move(back), nullptr, std::move(claim), std::move(special), std::move(updateCurrency));
    return static_cast<bool>(p->popupDailyRewardHandler);
  }
  bool UnlockShopSkin(int skin) override {
    auto* p = GamePopup::Instance();
    if (!p || !p->popupSkinHandler) return false;
    if (auto* shop = dynamic_cast<PopupSkin*>(p->popupSkinHandler.get())) {
      const auto at = static_cast<std::size_t>(skin);
      // The sign is tested on the int, because -1 cast to size_t would be a huge index. With 20
      // cards, skin 23 fails the size test and no card is touched. The result is still true: it
      // tells the caller that the shop popup exists, not that a card was unlocked.
      if (skin >= 0 && at < shop->skinShopItems.size() && shop->skinShopItems[at]) shop->skinShopItems[at]->Unlock();
    }
    return true;
  }
  bool ShowNotice(const std::string& message, Action ok) override {
    auto* p = GamePopup::Instance();
    if (!p) return false;
    p->ShowNotificationPopup(std::move(ok), message);
    // The notice's handler is read from popupHalloweenEndHander, whatever that name suggests.
    return static_cast<bool>(p->popupHalloweenEndHander);
  }

 private:
  static BaseRoom* current() {
    auto* p = GamePopup::Instance();
    return p ? p->currentRoom.get() : nullptr;
  }
  // The panel's claim action: the level's claim with the panel's claim animation.
  static PopupGift::ClaimAction Arm(PopupGift& panel, Claim claim) {
    // The claim may finish long after the press, so both lambdas hold a Ref and test it when they
    // run instead of keeping the plain reference. With the panel gone or the claim empty, the
    // press does nothing and success isn't called.
    engine::Ref<PopupGift> ref(panel);
    return [ref, claim = std::move(claim)](std::function<void()> success) {
      if (!ref || !claim) return;
      claim([ref] { if (ref) ref->ChangeAnimationOnClaim(); }, std::move(success));
    };
  }
};

// The constant exists only so that its initializer runs during static initialization. The order
// against statics in other source files isn't fixed, so nothing in the lambda or the class's
// construction should rely on them.
const bool kInstalled = [] {
  LevelScreens::Install(std::make_shared<MenuLevelScreens>());
  return true;
}();

}  // namespace
