// The menus' side of LevelScreens: the popup manager and the level-end offer panels. Installed
// when the program starts, as every linked component registers itself.
#include "engine/core/game_object.h"
#include "level/controller/level_screens.h"
#include "menus/game_popup.h"
#include "menus/popup_gift.h"
#include "menus/popup_new_skin.h"

namespace {

class MenuLevelScreens : public LevelScreens {
 public:
  bool BlocksTouches() override {
    // A popup counts once it has been made, while its object is shown.
    auto shown = [](const GamePopup::Handler& h) { return h && h->ThisGameObject().activeInHierarchy(); };
    auto* popup = GamePopup::Instance();
    return popup && (shown(popup->popupCastleHandler) || shown(popup->popupShopHandler) ||
                     shown(popup->popupSkinHandler) || shown(popup->popupDailyRewardHandler));
  }

  void ShareRoomCamera() override {
    if (auto* popup = GamePopup::Instance(); popup && popup->canvasRoom && popup->canvas)
      popup->canvasRoom->worldCamera = popup->canvas->worldCamera;
  }

  void ShowGift(engine::GameObject& panel, Claim claim) override {
    PopupGift* gift = panel.getComponent<PopupGift>();
    if (!gift) return;
    gift->Initialized(Arm(*gift, std::move(claim)), nullptr);
    gift->gameObject().setActive(true);
  }

  void ShowNewSkin(engine::GameObject& panel, int skinId, const std::string& skinName, const std::string& cost,
                   Claim claim) override {
    PopupNewSkin* skin = panel.getComponent<PopupNewSkin>();
    if (!skin) return;
    skin->gameObject().setActive(true);
    skin->Initialized(skinId, skinName, cost, Arm(*skin, std::move(claim)), nullptr);
  }

 private:
  // The panel's claim action: the level's claim with the panel's claim animation.
  static PopupGift::ClaimAction Arm(PopupGift& panel, Claim claim) {
    engine::Ref<PopupGift> ref(panel);
    return [ref, claim = std::move(claim)](std::function<void()> success) {
      if (!ref || !claim) return;
      claim([ref] { if (ref) ref->ChangeAnimationOnClaim(); }, std::move(success));
    };
  }
};

const bool kInstalled = [] {
  LevelScreens::Install(std::make_shared<MenuLevelScreens>());
  return true;
}();

}  // namespace
