#pragma once
// The main menu of the scene "MainMenu": level and coin labels, the menu music, the buttons that
// open the screens through the popup manager, the hard-mode gate, the house room (or the story
// intro on the very first run), the daily-reward and castle badges, the heroes earned by
// completed daily-reward weeks, and the start of a level through the loading animation (whose
// event loads "MainGame").
//
//   {"type": "MenuController", "btnSetting": {"ref": "settings"}, ..., "playAnimLoading": {"ref": "loading"}}
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/instance_field.h"
#include "ui/uni_button.h"

class MenuController : public engine::Component {
  VG_COMPONENT(MenuController)
 public:
  using Button = engine::Ref<Forgeline::UniUI::UniButton>;
  static inline InstanceField<MenuController> instance;
  // The level from which the hard-mode notice shows, whatever the configured unlock level.
  static constexpr int kHardModeNoticeLevel = 300;

  Button btnDebug, btnSetting, btnDailyReward, btnLevel, btnSkinShop, btnCastle, btnStartLevel, btnLeaderBoard,
      btnHardMode;
  engine::Ref<engine::GameObject> playAnimLoading, block;
  engine::Ref<engine::Label> txtCoin, txtCurrentLevel;
  engine::Ref<engine::GameObject> warningDailyReward, warningCastle;
  engine::Ref<engine::GameObject> homeGameObject;
  engine::AssetKey hardModeSprite, hardModeSpriteLock;
  engine::Ref<engine::GameObject> hardModeLockLevel;
  engine::Ref<engine::Label> hardModeText;
  engine::Color hardModeTextLockColor{0.6f, 0.6f, 0.6f, 1};

  engine::GameObject* Block() const { return block.get(); }
  engine::Label* TxtCoin() const { return txtCoin.get(); }

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  bool invokeOperation(std::string_view name) override;

  void OnDailyRewaredButtonPressed();
  // The room chooser; its back is the click sound.
  void OnLevelButtonPressed();
  void ShowChoseLevel();
  // Settings: every callback of the screen is the click sound.
  void OnSettingButtonPressed();
  void ShowSetting();
  // The social-group invitation; no button of the menu is wired to it (a template may bind it).
  void OnFacebookButtonPressed();
  void OnSkinButtonPressed();
  void OnHardModeButtonPressed();
  void OnCastleButtonPressed();
  void OnStartLevelButtonPressed();
  // The developer panel; its button shows only with Config.IsDebug.
  void OnDebugButtonPressed();
  // The main leaderboard; "rank_enter" for a player with a name. No click sound.
  void OnLeaderboardButtonPressed();

  void SoundClickButton();
  void InternalNextLevel();
  void ShowDailyReward(std::function<void()> actionUpdateCurrency);
  void ShowHardModeNotiPopup();
  void DisplayIntro();
  // The home view (buttons, coins, level), shown when the opening or the story intro is over.
  void ShowHome();
  void CheckDisplayWarningDailyGift();
  void RefreshNotiCastle();
  void RefreshCoin();

  // The hard-mode button's look: locked below the configured unlock level.
  void ApplyHardModeGate();
  // Heroes 23, 24 and 25 for one, two and three completed daily-reward weeks (memory only).
  static void UnlockWeekHeroes(int weeks);
  // The daily reward's weekly hero: the shop's card when the shop exists, else the hero list.
  void DailyPrize(int hero);

  // The opening sequence has run to its end.
  bool OpeningDone() const { return _openingDone; }

 private:
  engine::Routine Opening();
  engine::Routine Intro();
  // The house room as the menu shows it; the one place the menu reaches the room views.
  void ShowMenuRoom(bool hide, bool dance, std::function<void(bool)> done);
  void ShowSkinShop();
  void ShowCastle();
  void CastleBack();
  void DailyBack();

  engine::Ref<engine::GameObject> _introController;
  bool _introWaiting = false;
  bool _openingDone = false;
};

// A page of level buttons for one chapter: button j starts level startLevel + j * LevelFragment.
class ChapterHandle : public engine::Component {
  VG_COMPONENT(ChapterHandle)
 public:
  engine::Ref<engine::Label> txtNameChapter;
  std::vector<engine::Ref<engine::GameObject>> locks, current, pass;
  std::vector<engine::Ref<engine::Label>> levels;
  std::vector<engine::Ref<engine::Button>> buttons;
  int startLevel = 1;

  engine::Label* TxtNameChapter() const { return txtNameChapter.get(); }
  int StartLevel() const { return startLevel; }
  void StartLevel(int level) { startLevel = level; }

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;
  void Initialize();
  void Refresh();
  void OnSelectLevelPressed(int level);

 private:
  int LevelOf(std::size_t j) const;
};
