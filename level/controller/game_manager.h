#pragma once
// The gameplay scene's controller: picks and instantiates the level, shows the level number and
// the quest banner, holds the level's rules (its state) and its once-per-level flags, and hands
// the end of the level to the end panel. `instance` is the newest controller; it is never cleared, and being a
// weak handle it reads empty once that scene is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/task.h"
#include "engine/haptics/haptic_pulse.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/instance_field.h"
#include "level/controller/level_buttons.h"
#include "level/controller/map_level_manager.h"
#include "level/controller/mission_type.h"
#include "level/level_end/level_end_actions.h"
#include "level/level_end/level_end_sequence.h"
#include "level/level_end/room_items.h"
#include "level/liquids/stone_effects.h"
#include "level/rules/level_rules.h"
#include "ui/uni_button.h"

class LevelRoot;
class LevelMap;

// The level's state is its rules' (LevelRules); the end of a level (LevelEndSequence), the ways
// out of it (LevelEndActions) and the stone effects of liquids (StoneEffects) are parts of the
// controller, kept in files of their own; the controller's operations of their names forward.
class GameManager : public engine::Component {
  VG_COMPONENT(GameManager)
 public:
  using GAMESTATE = GameState;

  static inline InstanceField<GameManager> instance;
  // Levels counted toward the next interstitial; lives as long as the app.
  static inline int countPlayLevel = 0;

  // The level's rules own its state; `gameState` reads it.
  LevelRules rules;
  const GAMESTATE& gameState = rules.state();
  bool playerMove = false;
  engine::Ref<MapLevelManager> mapLevel;
  engine::Ref<LevelRoot> Root;
  int CurrentLevel = 0;
  int CurrentHardLevel = 0;

  // Editor switches.
  bool isTest = false;
  bool canUseTrail = false;

  // Level counters.
  int TotalGems = 0;
  int EnemyKill = 0;
  int CoinTemp = 0;
  std::vector<engine::Ref<engine::GameObject>> targetCollects;

  // Once-per-level latches, cleared at every level load.
  bool FlagCharacterCollectGem = false;
  bool FlagGemMeetLava = false;
  bool FlagCharacterDie = false;
  bool FlagHostageMeetCharacter = false;
  bool FlagHostageDie = false;
  bool FlagSoundCoinStickbarrie = false;
  bool FlagSoundWaterStickbarrie = false;
  bool FlagSoundLavaStickbarrie = false;
  bool FlagShowRewardWinLevel = false;
  bool FlagGetRoomItem = false;
  bool LevelContainRoomItem = false;

  // Stone effects of hardening liquids.
  engine::PhysicsMaterial2D matStone;
  StoneEffects stoneEffects{[this] { RigidButton(); }};

  // Screen. The background is a world sprite behind the level (canvases draw over the world).
  engine::Ref<engine::SpriteRenderer> background;
  std::vector<engine::AssetKey> backgroudSprites;
  engine::Ref<engine::Label> levelTextGameOver;
  engine::Ref<engine::Label> txtCoin;
  engine::Ref<engine::Label> txtCoinWin;
  engine::Ref<engine::Image> imgQuestImage;
  engine::Ref<engine::Label> txtQuestText;
  engine::Ref<engine::CanvasGroup> fade;
  engine::Ref<engine::GameObject> canvasUI;

  // Quest banners.
  MissionType mSavePrincess, mCollect, mOpenChest, mKill, mCollectRoomItem;

  // Buttons and badges.
  engine::Ref<Forgeline::UniUI::UniButton> btnValentine;
  engine::Ref<Forgeline::UniUI::UniButton> btnCastle;
  engine::Ref<engine::GameObject> notiCastle, notiValentine, notiLunarNewYear;
  LevelButtons levelButtons{*this};

  // End of level: the end panel (its object is the panel) and what the camera heads for.
  engine::Ref<engine::Image> gPanelWin;
  engine::Ref<engine::GameObject> gTargetFollow;
  LevelEndSequence levelEnd{*this};
  LevelEndActions levelEndActions{*this};

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  // The end panel's buttons call the controller's operations by name (LevelEndActions).
  bool invokeOperation(std::string_view name) override {
    return InvokeLevelEndOperation(name) || engine::Component::invokeOperation(name);
  }

  // Bring a normal or a hard level into the scene; called once, when the scene starts.
  engine::Task<void> LoadLevelToPlay(int levelIndex);
  engine::Task<void> LoadHardLevelToPlay(int hardLevel);
  void FirstPlayLevel(int level);
  void FirstPlayHardLevel(int hardLevel, LevelMap* levelMap);
  void ResetFlagNextLevel();
  void OnUpdateCoin();
  void OnInitQuestText(MapLevelManager::QUEST_TYPE questType);
  void OnChange(const engine::AssetKey& sprite, const std::string& text);

  // Full-screen fades on `fade`.
  void FadeIn(float duration, std::function<void()> action = {});
  void FadeIn2(float duration, std::function<void()> action = {});
  void FadeOut(float duration, std::function<void()> action = {});
  void FadeOutTo(float duration, float endFade, std::function<void()> action = {});

  // The end panel's requests (through MapLevelManager::OnWin and OnLose).
  void ShowWinPanel();
  void ShowLosePanel();
  engine::Routine IEWaitToShowWinLose(bool isWin) { return levelEnd.IEWaitToShowWinLose(isWin); }
  void ActiveCamEff() { levelEnd.ActiveCamEff(); }
  void LoseDisplay() { levelEnd.LoseDisplay(); }
  void PlayWinAhap() { levelEnd.PlayWinAhap(); }

  // The ways out of a decided level (LevelEndActions).
  using Action = LevelEndActions::Action;
  void OnNextLevel() { levelEndActions.OnNextLevel(); }
  void OnNextLevel(const Action& actionIncreaseLevel) { levelEndActions.OnNextLevel(actionIncreaseLevel); }
  void OnReplay() { levelEndActions.OnReplay(); }
  void GoToMenu() { levelEndActions.GoToMenu(); }
  void OnX2Coin() { levelEndActions.OnX2Coin(); }
  void OnSkipByVideo(const std::string& key) { levelEndActions.OnSkipByVideo(key); }
  void CheckShowAdsHome() { levelEndActions.CheckShowAdsHome(); }
  void CheckShowAds() { levelEndActions.CheckShowAds(); }
  void DisplayPopupGift() { levelEndActions.DisplayPopupGift(); }
  void DisplayPopupNewSkin(int skinId, const std::string& skinName, const std::string& cost) {
    levelEndActions.DisplayPopupNewSkin(skinId, skinName, cost);
  }
  void OnClaimGift(const Action& actionChangeAnimation, const Action& action) {
    levelEndActions.OnClaimGift(actionChangeAnimation, action);
  }
  void OnClaimSkin(int skinId, const std::string& skinName, const Action& changeAnimation, const Action& claimSuccess) {
    levelEndActions.OnClaimSkin(skinId, skinName, changeAnimation, claimSuccess);
  }
  void SoundClickButton() { levelEndActions.SoundClickButton(); }
  // The operations scene buttons name: the end panel's and the gameplay screen's.
  bool InvokeLevelEndOperation(std::string_view name) {
    return levelEndActions.InvokeLevelEndOperation(name) || levelButtons.InvokeButtonOperation(name);
  }

  // Liquids hardening into stone (StoneEffects).
  void VibrateStone() { stoneEffects.VibrateStone(); }
  void PlaySoundLavaOnWater() { stoneEffects.PlaySoundLavaOnWater(); }

  // Haptic pulses.
  void SelectionButton() { Pulse(engine::HapticPulse::Selection); }
  void SuccessButton() { Pulse(engine::HapticPulse::Success); }
  void WarningButton() { Pulse(engine::HapticPulse::Warning); }
  void FailureButton() { Pulse(engine::HapticPulse::Failure); }
  void RigidButton() { Pulse(engine::HapticPulse::Rigid); }
  void SoftButton() { Pulse(engine::HapticPulse::Soft); }
  void LightButton() { Pulse(engine::HapticPulse::Light); }
  void MediumButton() { Pulse(engine::HapticPulse::Medium); }
  void HeavyButton() { Pulse(engine::HapticPulse::Heavy); }

  // The gameplay screen's buttons and badges (LevelButtons).
  void OnValentineButtonPressed() { levelButtons.OnValentineButtonPressed(); }
  void OnCastleButtonPressed() { levelButtons.OnCastleButtonPressed(); }
  void OnHeroButtonPressed() { levelButtons.OnHeroButtonPressed(); }
  void OnLunarNewYearButtonPressed() { levelButtons.OnLunarNewYearButtonPressed(); }
  void ShowCastle() { levelButtons.ShowCastle(); }
  void ShowSkinShop() { levelButtons.ShowSkinShop(); }
  void ShowDailyReward(const Action& actionUpdateCurrency) { levelButtons.ShowDailyReward(actionUpdateCurrency); }
  void RefreshNotiCastle() { levelButtons.RefreshNotiCastle(); }
  void RefreshNotiValentine() { levelButtons.RefreshNotiValentine(); }
  void RefreshNotiLunarNewYear() { levelButtons.RefreshNotiLunarNewYear(); }
  void CallbackValentine() { levelButtons.CallbackValentine(); }
  void CallbackLunarNewYear() { levelButtons.CallbackLunarNewYear(); }

  // Text helpers of the captions (exposed for their callers and tests).
  static std::string LevelCaption(bool hardMode, int levelIndex);
  static std::string QuestText(bool hardMode, int levelIndex, const std::string& quest);
  // Background picture for a level index: changes every five levels, the list repeating; -1 for
  // an empty list.
  static int BackgroundIndex(int levelIndex, int spriteCount);
  // The room band of a level index: one per 40 levels, at most 11.
  static int RoomBand(int levelIndex);
  // The skin name of a house-room item (room * 8 + slot); ArgumentOutOfRangeError outside 0 to 95.
  static std::string Change(int item) { return RoomItemSkin(static_cast<ERoomItem>(item)); }

 private:
  void Pulse(engine::HapticPulse p);
  void Fade(float from, float to, float duration, bool hideAfter, std::function<void()> action);
  // Instantiates the level template and finishes the load (steps shared by both level kinds).
  void PlaceLevel(const engine::GameObject& levelTemplate);
  // A fresh level root for this level, replacing the previous one at once.
  void MakeRoot(int level);
  engine::Task<void> IntroduceEnemy(engine::Ref<engine::GameObject> level, std::string key);
};
