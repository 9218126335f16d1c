// The main menu: the hard-mode gate and notice by level, the week heroes, the hard-mode grid closed
// without a choice, the opening after a room that fails to load, and popups opened from the menu
// and from each other (orders, a second request while shown, wrapped backs).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "menus/castle/popup_castle.h"
#include "menus/daily_reward/popup_daily_reward.h"
#include "menus/game_popup.h"
#include "menus/hard_mode/popup_hard_mode.h"
#include "menus/menu_controller.h"
#include "menus/skin_shop/popup_skin.h"
#include "support/engine_fixture.h"

namespace {

// The popup manager with its screens ready-made (as their templates would make them), and a menu.
constexpr const char* kMenu = R"({"name": "Root", "children": [
  {"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]},
  {"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GamePopup", "canvas": {"ref": "popups"}}],
   "children": [
     {"name": "Castle", "id": "castle", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PopupCastle", "canvas": {"ref": "castle"}}]},
     {"name": "Skins", "id": "skins", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PopupSkin", "canvas": {"ref": "skins"}}]},
     {"name": "Daily", "id": "daily", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PopupDailyReward", "canvas": {"ref": "daily"}}]},
     {"name": "Hard", "id": "hard", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PopupHardMode", "canvas": {"ref": "hard"}}]},
     {"name": "Noti", "id": "noti", "active": false, "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "PopupHardModeNoti", "canvas": {"ref": "noti"}}]}]},
  {"name": "Menu", "id": "menu", "active": false,
   "components": [{"type": "MenuController", "btnHardMode": {"ref": "hardButton"}, "hardModeLockLevel": {"ref": "hardLock"},
                   "hardModeText": {"ref": "hardButton/Text"}, "hardModeSprite": "Square", "hardModeSpriteLock": "Capsule",
                   "homeGameObject": {"ref": "home"}, "block": {"ref": "block"}, "btnSkinShop": {"ref": "skinButton"}}],
   "children": [
     {"name": "HardButton", "id": "hardButton", "components": [{"type": "Image"}, {"type": "UniButton"}],
      "children": [{"name": "Text", "components": [{"type": "Label"}]}]},
     {"name": "HardLock", "id": "hardLock"},
     {"name": "SkinButton", "id": "skinButton", "components": [{"type": "UniButton"}]},
     {"name": "Home", "id": "home", "active": false},
     {"name": "Block", "id": "block"}]}]})";

// Test bed for the menu over hand-placed popups. kMenu leaves the five screens and the Menu object
// inactive, so nothing of the menu runs until Start has handed every screen to the popup manager
// and switched Menu on.
class MenuTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    // A static that outlives a test. It is cleared here and again in TearDown, so a test that ends
    // in hard mode cannot change how the next one begins.
    Utils::isHardMode = false;
    Data::StoryIntro(true);
  }
  void TearDown() override {
    // Drops the config that UseUnlockLevel may have installed; otherwise its unlock level would
    // carry over into the next test.
    ResourceAsset<Config>::Install(nullptr);
    Utils::isHardMode = false;
    EngineTest::TearDown();
  }
  // Builds the scene and starts the menu.
  void Start() {
    root_ = spawn(kMenu);
    popups_ = GamePopup::Instance();
    // Looks a screen up by its path under the root and fetches it by the popup base class, so one
    // lambda serves five different popup types.
    auto screen = [this](const char* path) { return root_->transform().find(path)->gameObject().getComponent<Forgeline::UniUI::UniPopupBase>(); };
    popups_->popupCastleHandler = screen("Popups/Castle");
    popups_->popupSkinHandler = screen("Popups/Skins");
    popups_->popupDailyRewardHandler = screen("Popups/Daily");
    popups_->popupHardModeHandler = screen("Popups/Hard");
    popups_->popupHardModeNotiHandler = screen("Popups/Noti");
    // Must come after the handlers are set: the hard-mode notice can open as part of the menu's
    // start, without any press, and it is reached through popupHardModeNotiHandler.
    root_->transform().find("Menu")->gameObject().setActive(true);
    menu_ = MenuController::instance.get();
    // Gives the menu's start and opening time to run, since the tests check their results straight
    // after Start returns.
    frames(2);
  }
  bool shown(const GamePopup::Handler& h) const { return h->ThisGameObject().activeSelf(); }
  int order(const GamePopup::Handler& h) const { return h->Canvas()->sortingOrder; }
  void UseUnlockLevel(int level) {
    // Works on a copy of the current config, so the other settings keep their values and the
    // object in use is not edited in place.
    auto c = std::make_shared<Config>(Config::Get());
    c->levelUnlockHardMode = level;
    ResourceAsset<Config>::Install(c);
  }

  // Root of the spawned tree. popups_ and menu_ are plain pointers into it, so once the root is
  // destroyed they must not be used until the next Start sets them again.
  engine::Ref<engine::GameObject> root_;
  GamePopup* popups_ = nullptr;
  MenuController* menu_ = nullptr;
};

TEST_F(MenuTest, HardModeGateAndNoticeByLevel) {
  struct Row { const char* what; int level, unlockAt; bool locked, notice; };
  // The lock and the notice follow different rules. The lock compares the level with the
  // configured unlock level, while the notice appears from level 300 whatever the config says: at
  // level 300 with the unlock at 500 the button is locked and the notice still shows.
  const std::vector<Row> rows{
      {"level 299", 299, 300, true, false},
      {"level 300", 300, 300, false, true},
      {"unlock at 500, level 300", 300, 500, true, true},
      {"unlock at 500, level 500", 500, 500, false, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The flag is saved when the notice shows, so it has to be cleared for each row. Without this
    // the second row would silence the notice in the third and fourth.
    Data::NotiHardMode(false);
    Utils::CurrentLevel(r.level);
    UseUnlockLevel(r.unlockAt);
    // Level and config are set before this call because the gate is checked with no further call
    // to the menu.
    Start();
    EXPECT_EQ(menu_->btnHardMode->interactable(), !r.locked);
    EXPECT_EQ(menu_->hardModeLockLevel->activeSelf(), r.locked);
    EXPECT_EQ(menu_->btnHardMode->gameObject().getComponent<engine::Image>()->sprite.key, r.locked ? "Capsule" : "Square");
    EXPECT_EQ(shown(popups_->popupHardModeNotiHandler), r.notice);
    EXPECT_EQ(Data::NotiHardMode(), r.notice);
    // Takes down the whole tree, popup manager and data included, so the next Start builds a fresh
    // one instead of adding a second menu beside it.
    engine::destroyImmediate(*root_);
  }
  // Shown once per profile.
  Utils::CurrentLevel(300);
  // The last row left the notice flag set and it is not cleared here, so level 300, which showed
  // the notice above, now stays quiet.
  Start();
  EXPECT_FALSE(shown(popups_->popupHardModeNotiHandler));
}

// Each completed week opens one more hero, from 23 up: two weeks give 23 and 24 but not 25. Seven
// weeks give the same as three, so a larger count adds nothing for these heroes.
TEST_F(MenuTest, CompletedDailyWeeksUnlockTheirHeroes) {
  struct Row { int weeks; bool h23, h24, h25; };
  // UnlockWeekHeroes is static and works on the data controller's hero list, so no menu or popup
  // tree is needed.
  spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
  for (auto [weeks, h23, h24, h25] : std::vector<Row>{{0, false, false, false}, {1, true, false, false}, {2, true, true, false},
                                                       {3, true, true, true}, {7, true, true, true}}) {
    auto& list = DataController::instance->savehero;
    // The list is shared by all rows; without this reset an unlock from an earlier row would hide
    // a missing one later.
    for (int h : {23, 24, 25}) list[h].unlock = false;
    MenuController::UnlockWeekHeroes(weeks);
    EXPECT_EQ(list[23].unlock, h23) << weeks;
    EXPECT_EQ(list[24].unlock, h24) << weeks;
    EXPECT_EQ(list[25].unlock, h25) << weeks;
  }
}

TEST_F(MenuTest, ClosingTheHardGridWithoutAChoiceLeavesHardModeOff) {
  Data::NotiHardMode(false);
  Utils::CurrentLevel(300);
  Start();
  // The cast is to a reference, so a handler of the wrong type throws and fails the test instead
  // of yielding null.
  auto& notice = dynamic_cast<PopupHardModeNoti&>(*popups_->popupHardModeNotiHandler);
  notice.OnOkButtonPressed();
  EXPECT_TRUE(Utils::isHardMode);
  EXPECT_FALSE(shown(popups_->popupHardModeNotiHandler));
  ASSERT_TRUE(shown(popups_->popupHardModeHandler));
  // Hard mode is already on at this point, before any level was picked, so the grid's close has to
  // switch it off again or the next normal level would start in hard mode.
  dynamic_cast<PopupHardMode&>(*popups_->popupHardModeHandler).OnCloseButtonPressed();
  EXPECT_FALSE(shown(popups_->popupHardModeHandler));
  EXPECT_FALSE(Utils::isHardMode);

  // The second pass goes in through the menu's own button instead of the notice, and picks a
  // level, which is what keeps hard mode on.
  menu_->OnHardModeButtonPressed();
  dynamic_cast<PopupHardMode&>(*popups_->popupHardModeHandler).OnLevelButtonPressed(2);
  EXPECT_TRUE(Utils::isHardMode) << "a chosen level plays in hard mode";
  EXPECT_EQ(Utils::CurrentHardLevel(), 2);
}

TEST_F(MenuTest, ARoomThatFailsToLoadNeverLeavesTheMenuBlocked) {
  // No bridge and no room in this scene: the load fails at once.
  Start();
  // In kMenu, Home starts inactive and Block starts active, so the two checks below prove that the
  // opening ran through to its end, not merely that nothing happened.
  EXPECT_TRUE(menu_->OpeningDone());
  EXPECT_TRUE(menu_->homeGameObject->activeSelf());
  EXPECT_FALSE(menu_->block->activeSelf());
}

TEST_F(MenuTest, PopupsOpenedFromTheMenuAndFromEachOther) {
  Start();
  menu_->OnCastleButtonPressed();
  menu_->OnSkinButtonPressed();
  // Sorting orders rise by 10 with each popup on the stack, so a popup opened later is drawn above
  // the earlier ones: castle 10, skins 20, daily reward 30.
  EXPECT_EQ(order(popups_->popupCastleHandler), 10);
  EXPECT_EQ(order(popups_->popupSkinHandler), 20);
  // The shop's daily-reward card opens the daily reward above it.
  dynamic_cast<PopupSkin&>(*popups_->popupSkinHandler).OnDailyRewardButtonPressed();
  EXPECT_EQ(order(popups_->popupDailyRewardHandler), 30);
  // A second request while shown is dropped: the castle's back still closes only the top popup.
  int laterBack = 0;
  // The castle is still open below two others, so this call must not replace its stored actions.
  // If it did, the castle's back would raise laterBack.
  popups_->ShowCastlePopup([&] { ++laterBack; }, nullptr, nullptr, nullptr);
  auto& daily = dynamic_cast<PopupDailyReward&>(*popups_->popupDailyRewardHandler);
  daily.OnBackButtonPressed();
  EXPECT_FALSE(shown(popups_->popupDailyRewardHandler));
  // The castle's back closes whatever is on top, not the castle itself. With the daily reward gone
  // that is the skin shop, so a second press is needed before the castle closes.
  dynamic_cast<PopupCastle&>(*popups_->popupCastleHandler).OnBackButtonPressed();
  EXPECT_EQ(laterBack, 0);
  EXPECT_FALSE(shown(popups_->popupSkinHandler)) << "back on the castle closed the top popup";
  EXPECT_TRUE(shown(popups_->popupCastleHandler));
  dynamic_cast<PopupCastle&>(*popups_->popupCastleHandler).OnBackButtonPressed();
  EXPECT_FALSE(shown(popups_->popupCastleHandler));
}

TEST_F(MenuTest, TopHundredClaimsKeepThePrincessWithTheirFlag) {
  Start();
  struct Row {
    std::function<void(GamePopup&)> claim;
    std::function<bool()> flag;
    int princess;
  };
  const std::vector<Row> rows{{[](GamePopup& p) { p.ClaimTop100LunarNewYear(); }, [] { return Data::RewardTop100LunaNewYear(); }, 9},
                              {[](GamePopup& p) { p.ClaimTop100Valentine(); }, [] { return Data::RewardTop100Valentine(); }, 13}};
  GamePopup& popups = *popups_;
  for (const auto& [claim, flag, princess] : rows) {
    claim(popups);
    EXPECT_TRUE(flag());
    EXPECT_EQ(DataParam::currentPrincess, princess);
    // The controller is replaced by a new one, so the unlock checked below has to come from what
    // the claim saved and not from the old controller's list in memory.
    engine::destroyImmediate(DataController::instance->gameObject());
    spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    EXPECT_TRUE(DataController::instance->savePrincess[princess].unlock) << princess;
  }
}

}  // namespace
