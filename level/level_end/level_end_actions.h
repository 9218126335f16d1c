#pragma once
// The level controller's ways out of a decided level, as the end panel's buttons and offers use
// them: next level (behind the interstitial gate), replay, back to the menu, skip by video, more
// coins for a video, and the gift and new-skin offers of the gift-progress bar; and the "no video
// yet" indicators of the panel's video buttons. A part of the level controller
// (GameManager::levelEndActions); the controller's operations of the same names forward to it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

class GameManager;

class LevelEndActions {
 public:
  using Action = std::function<void()>;

  static constexpr int kGiftCoins = 10000;
  static constexpr float kSkinClaimDelay = 0.3f;
  static constexpr float kMenuFade = 0.5f;

  explicit LevelEndActions(GameManager& owner) : owner_(owner) {}
  LevelEndActions(const LevelEndActions&) = delete;
  LevelEndActions& operator=(const LevelEndActions&) = delete;

  // Shown while no rewarded video is ready: the in-level skip button's, the x-coins button's and
  // the lose panel's skip button's.
  engine::Ref<engine::GameObject> fetchSkipLevelInGame, fetchIncreaseRewardWin, fetchSkipLevelLose;
  // The win panel's gift and new-skin offers (menu panels, reached through LevelScreens).
  engine::Ref<engine::GameObject> popupGift, popupNewSkin;

  // The panel's next button.
  void OnNextLevel();
  // The skip flow's next level: the gate, then `actionIncreaseLevel` (which advances the level
  // counters), the score, and the load.
  void OnNextLevel(const Action& actionIncreaseLevel);
  void OnReplay();
  void GoToMenu();
  void OnX2Coin();
  void OnSkipByVideo(const std::string& key);
  // What a rewarded video of the x-coins and the skip buttons gives.
  void X2CoinRewarded();
  void SkipRewarded();
  // The interstitial of replay and menu: when 20 s passed since the last one.
  void CheckShowAdsHome();
  // The pacing of interstitials after the first one.
  void CheckShowAds();

  // The rate-us gate: the popup on its scheduled level, else a missed date restarts the wait.
  void CheckShowRate();
  enum class RateStep { Nothing, Show, Restart };
  // What the gate does at `level` with the schedule of gaps, the times shown and the last level
  // it showed at (the player's answer aside).
  static RateStep RateDue(int level, int lastShown, int countShown, const std::vector<int>& schedule);

  void DisplayPopupGift();
  void DisplayPopupNewSkin(int skinId, const std::string& skinName, const std::string& cost);
  void OnClaimGift(const Action& actionChangeAnimation, const Action& action);
  void OnClaimSkin(int skinId, const std::string& skinName, const Action& changeAnimation, const Action& claimSuccess);
  void SoundClickButton();

  // Once per frame: the video indicators follow whether a rewarded video is ready.
  void UpdateFetchIndicators();

  // The operations the end panel's buttons name in their authored click listeners
  // ("OnNextLevel", "OnReplay", "GoToMenu", "OnX2Coin", "SoundClickButton", "CheckShowRate",
  // "CheckShowAds"); true when it ran one.
  bool InvokeLevelEndOperation(std::string_view name);

  void Visit(engine::FieldVisitor& v);

 private:
  // The interstitial gate at the start of both forms of OnNextLevel.
  void InterstitialGate();
  // Hides the level and its screen, returns the pooled objects and loads the next gameplay scene.
  void LeaveForNextLevel();

  GameManager& owner_;
};
