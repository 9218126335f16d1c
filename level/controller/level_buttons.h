#pragma once
// The buttons of the gameplay screen that open menu screens over a running level (castle, skin
// shop and, from it, the daily reward; the Valentine event's button) and the badges on them. A
// part of the level controller (GameManager::levelButtons); the controller's operations of the
// same names forward to it. The screens are reached through LevelScreens.
#include <array>
#include <functional>
#include <string_view>

class GameManager;

class LevelButtons {
 public:
  using Action = std::function<void()>;

  // Event reward tiers, in the event's currency (chocolates, lucky money), tier 0 first.
  static constexpr std::array<int, 5> kEventTiers{50, 100, 200, 300, 500};
  static constexpr float kCastleFade = 0.5f;
  static constexpr const char* kValentineNotice = "Valentine event\nstart from 13/02 to 13/03!";

  explicit LevelButtons(GameManager& owner) : owner_(owner) {}
  LevelButtons(const LevelButtons&) = delete;
  LevelButtons& operator=(const LevelButtons&) = delete;

  void OnCastleButtonPressed();
  void OnHeroButtonPressed();
  void OnValentineButtonPressed();
  void OnLunarNewYearButtonPressed() {}
  void ShowCastle();
  void ShowSkinShop();
  void ShowDailyReward(Action actionUpdateCurrency);
  // What the daily reward's special prize (hero skin `skin`) does.
  void DailySpecialReward(int skin);

  void RefreshNotiCastle();
  void RefreshNotiValentine();
  void RefreshNotiLunarNewYear();
  void CallbackValentine();
  void CallbackLunarNewYear();

  // Whether an event badge shows: some tier reached by `count` and not yet claimed.
  static bool RewardWaiting(int count, const std::function<bool(int tier)>& claimed);

  // The operations the gameplay screen's buttons name ("OnHeroButtonPressed",
  // "OnCastleButtonPressed", "OnValentineButtonPressed", "OnLunarNewYearButtonPressed",
  // "CallbackLunarNewYear"); true when it ran one.
  bool InvokeButtonOperation(std::string_view name);

 private:
  // The hero and, when there is one, the hostage dress in the chosen skins again.
  static void Redress();

  GameManager& owner_;
};
