#pragma once
// The popup manager: the one place through which popup screens open. It holds a template per kind
// of popup, makes the popup under its canvas the first time it is asked for and shows the same one
// again later, and pushes every popup it opens on its single popup stack (each 10 above the one
// below). A back or OK callback it hands to a screen closes the top popup first, then runs the
// caller's action. Found through Singleton; `dontDestroy` is set in the scene.
//
// Each screen's Show method is one call of Open with the screen's type and its Initialized call:
//
//   void ShowRatePopup(Action back, Action ok) {
//     Open<PopupRate>(popupRatePrefab, popupRateHandler, [&](PopupRate& p) { p.Initialized(Wrapped(back), Wrapped(ok)); });
//   }
#include <functional>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "foundation/singleton.h"
#include "ui/uni_popup.h"
#include "ui/uni_popup_base.h"

class BaseRoom;  // house rooms (menus/rooms/)

class GamePopup : public Singleton<GamePopup> {
  VG_COMPONENT(GamePopup)
 public:
  using Action = std::function<void()>;
  using Handler = engine::Ref<Forgeline::UniUI::UniPopupBase>;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Canvas> canvasRoom;
  // Where the menu's room is placed (a frame in the room canvas); the whole room canvas without one.
  engine::Ref<engine::GameObject> menuRoomFrame;

  // Templates (catalogue keys) and the popups made from them, one pair per kind; a handler is
  // empty until its popup is first opened and holds it from then on.
  engine::AssetKey popupSettingPrefab, popupDailyrewardPrefb, popupSkinPrefab, popupCastlePrefab, popupRatePrefab,
      popupOkNotificationPrefab, popupChooseLevelPrefab, popupUpdatePrefab, popupDebugPrefab, popupNotificationPrefab,
      popupLunarNewYearTop100Prefab, popupValentineTop100Prefab, popupFlagPrefab, popupLeaderboardPrefab,
      popupHardModePrefab, popupHardModeNotiPrefab, popupOkCloseNotificationPrefab, popupLunaNewYearPrefab,
      popupRankLunarNewYearPrefab, popupLoginPrefab, popupValentinePrefab, popupRankValentinePrefab;
  Handler popupSettingHandler, popupDailyRewardHandler, popupSkinHandler, popupCastleHandler, popupRateHandler,
      popupOkNotificationHandler, popupChooseLevelHandler, popupUpdateHandler, popupDebugHandler,
      popupHalloweenEndHander, popupLunaNewYearTop100Handler, popupValentineTop100Handler, popupFlagHander,
      popupLeaderboardHandler, popupHardModeHandler, popupHardModeNotiHandler, popupOkCloseHandler,
      popupLunaNewYearHandler, popupRankLunaNewYearHandler, popupLoginHandler, popupValentineHandler,
      popupRankValentineHandler;
  // The shop has no template and no Show method; nothing assigns it.
  Handler popupShopHandler;

  void visit(engine::FieldVisitor& v) override;

  engine::Canvas* Canvas() const { return canvas.get(); }
  engine::Canvas* CanvasRoom() const { return canvasRoom.get(); }
  // The popup stack, made on first use.
  Forgeline::UniUI::UniPopup& Popup();

  // Closes the top popup of the stack; nothing before the stack exists.
  void Hide();
  // A callback that closes the top popup, then runs `action` when it is set.
  Action Wrapped(Action action);

  // The pattern of every Show method: make the popup from `prefab` under the canvas on first use
  // (else do nothing while it is shown), hand it to `init` as its screen type and push it on the
  // stack. A handler of another type is an InvalidCastError; a template that cannot be made is
  // logged and opens nothing.
  template <class Screen, class Init>
  void Open(const engine::AssetKey& prefab, Handler& handler, Init&& init);

  // --- Daily reward (menus/daily_reward/) ---
  void ShowDailyRewardPopup(Action actionBack, Action actionClaimByVideo, Action actionClaim,
                            std::function<void(int)> actionSpecial, Action actionUpdateCurrency);

  // --- Skin shop (menus/skin_shop/) ---
  // After the wrapped back, the menu room's hero wears the chosen skin again.
  void ShowSkinPopup(Action actionBack, Action actionBuyByCoin, std::function<void(Action)> actionDailyReward,
                     std::function<void(Action, Action, Action)> actionToShop, Action actionBuyByVideo);

  // --- Castle (menus/castle/) ---
  void ShowCastlePopup(Action actionBack, Action actionCloseBoard, Action actionBuild,
                       std::function<void(Action, Action, Action)> actionToShop);

  // --- Hard mode (menus/hard_mode/) ---
  void ShowHardMode(Action actionBack);
  void ShowHardModeNotiPopup(Action actionBack, Action actionOk);

  // --- Debug panel (menus/debug/) ---
  void ShowDebugPopup(Action actionBack, Action actionOk);

  // --- Room chooser (menus/rooms/) ---
  void ShowChooseLevelPopup(Action actionBack);

  // --- Seasonal events and their top-100 prizes (menus/events/) ---
  // The close button closes the top popup, then runs actionBack. Both events are switched off:
  // the Valentine popup opens only while its event runs, nothing in the game opens the other.
  void ShowPopupValentine(Action actionBack);
  void ShowPopupLunaNewYear(Action actionBack);
  void ShowCollectTop100LunarNewYear();
  void ShowCollectTop100Valentine();
  // The claims: close the top popup, set the prize flag, unlock and choose the princess (9 or 13),
  // and save the profile so the princess is never lost once the flag is written.
  void ClaimTop100LunarNewYear();
  void ClaimTop100Valentine();

  // --- Settings, rate and notices (menus/settings/, menus/notices/) ---
  // Back wrapped; sound, music and vibrate handed on as they are.
  void ShowSettingPopup(Action actionBack, Action actionSound, Action actionMusic, Action actionVibrate);
  void ShowRatePopup(Action actionBack, Action actionOk);
  void ShowUpdatePopup(const std::string& updateDescription, Action actionBack, Action actionOk);
  void ShowNotificationPopup(Action actionOk, const std::string& message);
  void ShowOkNotificationPopup(Action actionBack, Action actionOk);
  // OK closes the top popup, then runs actionBackup when isBackup, else actionRestore; close = Hide.
  void ShowOkCloseNotification(Action actionRestore, Action actionBackup, const std::string& message,
                               const std::string& title, int serverLevel, int serverCoin, int serverTotalSkin,
                               const std::string& titleRight, const std::string& titleLeft, bool isBackup);

  void ShowPumpkinRank() {}

  // --- Player name and country (menus/login/) ---
  // Asks for the ranking name; after it is registered the popup closes and actionOpenPopup runs
  // (the ranking that was asked for). Back closes it.
  void ShowPopupLogin(Action actionOpenPopup);
  // The country chooser over the login popup; its OK closes it.
  void ShowFlagPopup();
  // --- Leaderboards (menus/leaderboard/) ---
  // The main ranking and the two event rankings; each gets Hide as its back action.
  void ShowLeaderboard();
  void ShowRankLunarNewYear();
  void ShowRankValentine();

  // House rooms (game_popup_rooms.cpp): the views of the menu, of a level and of a newly opened
  // room, made from the bridge's room templates; the room chooser.
  engine::Ref<BaseRoom> menuRoom, currentRoom, newRoom;
  // Each builds its view at once when the template is there, else on the first frame it is.
  void ShowRoom(bool hide, bool isDance, Action action = {});
  void ShowRoomGameplay(bool hide, bool force, bool isDance, Action action = {});
  void ShowNewRoom(bool isDance);
  void HideRoom();
  // The in-level view of `room`'s template: the current one when it shows that room, else a fresh
  // copy (so an item is always revealed in its own room, whatever template the bridge holds now).
  BaseRoom* ShowRoomGameplayOf(const engine::Template& room);

 private:
  std::unique_ptr<Forgeline::UniUI::UniPopup> _uniPopup;
};

template <class Screen, class Init>
void GamePopup::Open(const engine::AssetKey& prefab, Handler& handler, Init&& init) {
  if (!handler) {
    std::string error;
    auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(prefab.key, &error);
    if (!t) {
      engine::log::error("popup \"{}\": {}", prefab.key, error);
      return;
    }
    engine::Transform* parent = canvas ? &canvas->transform() : &transform();
    auto made = engine::instantiate(*t, parent);
    handler = made->getComponent<Forgeline::UniUI::UniPopupBase>();
    if (!handler) {
      engine::log::error("popup \"{}\": the template has no popup component", prefab.key);
      engine::destroyImmediate(*made);
      return;
    }
  } else if (handler->ThisGameObject().activeSelf()) {
    return;
  }
  auto* screen = dynamic_cast<Screen*>(handler.get());
  if (!screen) throw engine::InvalidCastError("Specified cast is not valid.");
  init(*screen);
  Popup().Show(*screen);
}
