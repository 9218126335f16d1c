#pragma once
// The menu screens a level uses: whether a menu popup over the level takes the touches, the
// house-room canvas's camera, and the win panel's gift and new-skin offers. The menus install
// their implementation, so level code never includes a menu; without one the level plays on and
// the offers stay closed.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Template;
}

class LevelScreens {
 public:
  using Action = std::function<void()>;
  // A claim on an offer: what the panel plays when the claim succeeds, and the panel's own
  // success step.
  using Claim = std::function<void(Action changeAnimation, Action success)>;

  virtual ~LevelScreens() = default;
  // A popup of the menus that takes the touches is shown (castle, shop, skin, daily reward).
  virtual bool BlocksTouches() = 0;
  // The house-room canvas draws through the popup canvas's camera.
  virtual void ShareRoomCamera() = 0;
  // Arms the gift offer on `panel` (the win panel's gift object) and shows it.
  virtual void ShowGift(engine::GameObject& panel, Claim claim) = 0;
  // Shows the new-skin offer on `panel` for the hero skin `skinId` and arms it.
  virtual void ShowNewSkin(engine::GameObject& panel, int skinId, const std::string& skinName, const std::string& cost,
                           Claim claim) = 0;

  // House rooms: the menu's room view and the in-level one (menus/rooms/).
  // The menu room made (or set up) hidden, and dropped so the next showing builds it anew.
  virtual void PrepareMenuRoom() = 0;
  virtual void DropMenuRoom() = 0;
  // The in-level room view of `room` shown, and the reveal of its item `slot` started there.
  virtual void UnlockRoomItem(const engine::Template& room, int slot, Action onCompleted, Action cameraEffect) = 0;
  // The in-level room view from the bridge's current room template; null when it cannot be made.
  virtual engine::GameObject* ShowCurrentRoom() = 0;
  virtual void HideCurrentRoom() = 0;
  virtual void ShowCurrentRoomFigure(bool shown) = 0;
  virtual void ShowCurrentRoomContinue(bool shown) = 0;
  // The story intro's use of the menu room: its object and hero, and the room set up to dance.
  virtual engine::GameObject* MenuRoomObject() = 0;
  virtual void ShowMenuRoomFigure(bool shown) = 0;
  virtual void ShowMenuRoomDancing() = 0;
  // The main menu's home screen, shown when the story intro ends.
  virtual void ShowMenuHome() = 0;
  // The rate-us popup of the menus' popup manager; false when none opened.
  virtual bool ShowRate(Action back, Action ok) = 0;

  // The menu screens the level's own buttons open over play; each is false when it opened
  // nothing (no popup manager in the scene, or its template missing).
  virtual bool ShowCastle(Action back, Action closeBoard, Action build) = 0;
  // `dailyReward` is the skin shop's daily-reward button; it hands over the shop's coin refresh.
  virtual bool ShowSkinShop(Action back, Action buyByCoin, std::function<void(Action)> dailyReward) = 0;
  virtual bool ShowDailyReward(Action back, Action claim, std::function<void(int)> special, Action updateCurrency) = 0;
  // Unlocks hero skin `skin` through the skin shop's item; false when the shop was never made.
  virtual bool UnlockShopSkin(int skin) = 0;
  // A one-button notice; false when none opened.
  virtual bool ShowNotice(const std::string& message, Action ok) = 0;

  static void Install(std::shared_ptr<LevelScreens> screens) { current_ = std::move(screens); }
  static LevelScreens* Current() { return current_.get(); }

 private:
  static inline std::shared_ptr<LevelScreens> current_;
};
