// The notices: each button of each notice runs its action once, also after the notice was opened
// again; the update notice's line breaks and don't-show-again; the cloud comparison's columns and
// arrows; and the lower layers' ways in (the level's rate gate and notice, the cloud restore).
#include <functional>
#include <vector>

#include "app/backend/cloud_restore_screens.h"
#include "level/controller/level_screens.h"
#include "menus/menu_controller.h"
#include "menus/notices/popup_notification.h"
#include "menus/notices/popup_ok_close_notification.h"
#include "menus/notices/popup_ok_notification.h"
#include "menus/notices/popup_update.h"
#include "menus/settings/popup_rate.h"
#include "menus/settings/popup_setting.h"
#include "menus/skin_shop/popup_skin.h"
#include "tests/menus/settings/settings_fixture.h"

namespace {

using settings_test::ScreensTest;
using Action = std::function<void()>;

// Adds nothing to ScreensTest but a suite name; popups_, shown, press, screen and UseUrls all come
// from there.
class NoticesTest : public ScreensTest {};

TEST_F(NoticesTest, EachButtonRunsItsActionOnceAndClosesTheNotice) {
  struct Row {
    const char* what;
    // Opens the notice with two counting actions (the second unused by one-button notices).
    std::function<void(GamePopup&, Action, Action)> open;
    // Pointer to the manager's handler member. It is applied after the notice has been opened,
    // when the handler holds the popup.
    GamePopup::Handler GamePopup::*handler;
    // The button pressed, and which of the two actions it runs (0 or 1).
    std::function<engine::Ref<Forgeline::UniUI::UniButton>(Forgeline::UniUI::UniPopupBase&)> button;
    // Index into the two counters: 0 for the first action passed to open, 1 for the second.
    int runs;
  };
  using Base = Forgeline::UniUI::UniPopupBase;
  auto ok = [](GamePopup& g, Action a, Action b) { g.ShowOkNotificationPopup(std::move(a), std::move(b)); };
  auto update = [](GamePopup& g, Action a, Action b) { g.ShowUpdatePopup("New!", std::move(a), std::move(b)); };
  auto rate = [](GamePopup& g, Action a, Action b) { g.ShowRatePopup(std::move(a), std::move(b)); };
  // Makes an opener for either direction of the cloud comparison. The same OK button runs the
  // restore action when backup is false and the save action when it is true, hence runs of 0 and 1
  // in the last two rows.
  auto cloud = [](bool backup) {
    return [backup](GamePopup& g, Action restore, Action save) {
      g.ShowOkCloseNotification(std::move(restore), std::move(save), "m", "t", 1, 2, 3, "r", "l", backup);
    };
  };
  const std::vector<Row> rows = {
      {"message OK", [](GamePopup& g, Action a, Action) { g.ShowNotificationPopup(std::move(a), "Hello"); },
       &GamePopup::popupHalloweenEndHander, [](Base& b) { return dynamic_cast<PopupNotification&>(b).btnOk; }, 0},
      {"social back", ok, &GamePopup::popupOkNotificationHandler,
       [](Base& b) { return dynamic_cast<PopupOkNotification&>(b).btnBack; }, 0},
      {"social OK", ok, &GamePopup::popupOkNotificationHandler,
       [](Base& b) { return dynamic_cast<PopupOkNotification&>(b).btnOk; }, 1},
      {"update back", update, &GamePopup::popupUpdateHandler, [](Base& b) { return dynamic_cast<PopupUpdate&>(b).btnBack; }, 0},
      {"update OK", update, &GamePopup::popupUpdateHandler, [](Base& b) { return dynamic_cast<PopupUpdate&>(b).btnOk; }, 1},
      {"rate back", rate, &GamePopup::popupRateHandler, [](Base& b) { return dynamic_cast<PopupRate&>(b).btnBack; }, 0},
      {"rate OK", rate, &GamePopup::popupRateHandler, [](Base& b) { return dynamic_cast<PopupRate&>(b).btnOk; }, 1},
      {"restore OK", cloud(false), &GamePopup::popupOkCloseHandler,
       [](Base& b) { return dynamic_cast<PopupOkCloseNotification&>(b).btnOk; }, 0},
      {"backup OK", cloud(true), &GamePopup::popupOkCloseHandler,
       [](Base& b) { return dynamic_cast<PopupOkCloseNotification&>(b).btnOk; }, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The counters live across both openings, so the expected total equals the opening number. If
    // opening again added an action instead of replacing the old one, the second press would run
    // two and the total would be 3, not 2.
    int counts[2] = {0, 0};
    for (int opening = 1; opening <= 2; ++opening) {
      r.open(*popups_, [&] { ++counts[0]; }, [&] { ++counts[1]; });
      GamePopup::Handler& h = popups_->*r.handler;
      ASSERT_TRUE(shown(h));
      press(r.button(*h));
      EXPECT_FALSE(shown(h));
      EXPECT_EQ(counts[r.runs], opening) << "once per press, also after opening again";
      // The other action must not run on either press.
      EXPECT_EQ(counts[1 - r.runs], 0);
    }
  }
  // The comparison's close runs neither operation.
  int runs = 0;
  // Both actions raise the same counter, so a single check covers restore and save.
  popups_->ShowOkCloseNotification([&] { ++runs; }, [&] { ++runs; }, "m", "t", 1, 2, 3, "r", "l", false);
  press(screen<PopupOkCloseNotification>(popups_->popupOkCloseHandler).btnClose);
  EXPECT_FALSE(shown(popups_->popupOkCloseHandler));
  EXPECT_EQ(runs, 0);
}

TEST_F(NoticesTest, TheUpdateNoticeBreaksLinesAndRemembersDontShowAgain) {
  // A backslash followed by n becomes a line break. Of two backslashes before an n, the first
  // stays and the second forms the break with the n. A lone backslash at the end is kept, so the
  // scan must not read past it.
  EXPECT_EQ(PopupUpdate::LineBreaks("a\\nb\\\\nc\\"), "a\nb\\\nc\\");
  struct Row {
    const char* what;
    bool toggle, ok;
  };
  for (const Row& r : std::vector<Row>{{"back", false, false}, {"back, don't show", true, false},
                                       {"OK", false, true}, {"OK, don't show", true, true}}) {
    SCOPED_TRACE(r.what);
    // The choice is saved, so it is cleared for each row; otherwise the rows with the toggle off
    // could see a value left by the row before.
    Data::DontShowUpdateAgain(false);
    popups_->ShowUpdatePopup("Version 2\\nNew levels", nullptr, nullptr);
    auto& p = screen<PopupUpdate>(popups_->popupUpdateHandler);
    EXPECT_EQ(p.txtUpdateDescription->text(), "Version 2\nNew levels");
    // Set on each row, as the same notice may still carry the last row's state. The choice is
    // stored by either button, so what is saved depends on the toggle alone.
    p.toggleDontShow->setIsOn(r.toggle);
    press(r.ok ? p.btnOk : p.btnBack);
    EXPECT_EQ(Data::DontShowUpdateAgain(), r.toggle);
  }
}

TEST_F(NoticesTest, TheSocialInvitationOpensTheConfiguredPage) {
  UseUrls("", "https://social.example.com/group");
  testing_support::LogCapture log;
  // No actions are passed: opening the page belongs to the notice's own OK and must work without a
  // caller's action.
  popups_->ShowOkNotificationPopup(nullptr, nullptr);
  press(screen<PopupOkNotification>(popups_->popupOkNotificationHandler).btnOk);
  EXPECT_EQ(log.count(engine::LogLevel::Info, "open url https://social.example.com/group"), 1);
  UseUrls("", "");
  popups_->ShowOkNotificationPopup(nullptr, nullptr);
  press(screen<PopupOkNotification>(popups_->popupOkNotificationHandler).btnOk);
  // Matches the shorter text, so it counts an opening of any address. The log still holds the line
  // from the first press, so 1 means that the second press added none.
  EXPECT_EQ(log.count(engine::LogLevel::Info, "open url"), 1) << "nothing to open without an address";
}

TEST_F(NoticesTest, TheComparisonShowsTheOverwrittenSideOnTheRightWithItsGainOrLoss) {
  // Gain means that the side being kept, on the left, is larger than the side being overwritten,
  // on the right; Loss means that it is smaller. Equal values hide the arrow.
  enum Arrow { Hidden, Gain, Loss };
  struct Values {
    int level, coin, skins;
  };
  struct Row {
    const char* what;
    bool isBackup;
    Values server;
    std::vector<std::string> left, right;
    std::vector<Arrow> arrows;  // level, coins, skins
  };
  // The device: level index 9, 500 coins, 2 skins (hero 0 and princess 0).
  const Values device{9, 500, 2};
  // A restore puts the server on the left, a backup puts the device there. Levels are stored from
  // zero and shown from one, so 20 reads as 21. In the mixed row the device's 500 coins would
  // replace 600, a loss, its 2 skins would replace 1, a gain, and the equal levels show no arrow.
  const std::vector<Row> rows = {
      {"restore of more", false, {20, 900, 5}, {"等级 21", "900", "5"}, {"等级 10", "500", "2"}, {Gain, Gain, Gain}},
      {"restore of less", false, {3, 100, 1}, {"等级 4", "100", "1"}, {"等级 10", "500", "2"}, {Loss, Loss, Loss}},
      {"backup over less", true, {3, 100, 1}, {"等级 10", "500", "2"}, {"等级 4", "100", "1"}, {Gain, Gain, Gain}},
      {"backup over more", true, {20, 900, 5}, {"等级 10", "500", "2"}, {"等级 21", "900", "5"}, {Loss, Loss, Loss}},
      {"equal", false, {9, 500, 2}, {"等级 10", "500", "2"}, {"等级 10", "500", "2"}, {Hidden, Hidden, Hidden}},
      {"mixed", true, {9, 600, 1}, {"等级 10", "500", "2"}, {"等级 10", "600", "1"}, {Hidden, Loss, Gain}},
  };
  // Sets the device's side. The comparison takes these values from the profile itself; the call
  // below passes just the server's.
  Utils::CurrentLevel(device.level);
  Utils::currentCoin = device.coin;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    popups_->ShowOkCloseNotification(nullptr, nullptr, "message", "title", r.server.level, r.server.coin, r.server.skins,
                                     "right", "left", r.isBackup);
    auto& p = screen<PopupOkCloseNotification>(popups_->popupOkCloseHandler);
    EXPECT_EQ(p.txtMessage->text(), "message");
    EXPECT_EQ(p.txtTitle->text(), "title");
    EXPECT_EQ(p.txtTitleLeft->text(), "left");
    EXPECT_EQ(p.txtTitleRight->text(), "right");
    EXPECT_EQ((std::vector<std::string>{p.txtLevelLeft->text(), p.txtCoinLeft->text(), p.txtTotalSkinLeft->text()}), r.left);
    EXPECT_EQ((std::vector<std::string>{p.txtLevelRight->text(), p.txtCoinRight->text(), p.txtTotalSkinRight->text()}), r.right);
    // In the same order as Row::arrows: level, coins, skins.
    const engine::Ref<engine::Image> arrows[] = {p.arrowLevelRigth, p.arrowCoinRigth, p.arrowSkinRigth};
    for (std::size_t i = 0; i < 3; ++i) {
      const Arrow want = r.arrows[i];
      EXPECT_EQ(arrows[i]->gameObject().activeSelf(), want != Hidden) << "row " << i;
      // The sprite is compared for a visible arrow and left alone for a hidden one, where it has
      // no meaning.
      if (want != Hidden) {
        EXPECT_EQ(arrows[i]->getSprite().key, (want == Gain ? p.greenArrow : p.redArrow).key) << "row " << i;
      }
    }
    press(p.btnClose);
  }
}

TEST_F(NoticesTest, TheLevelAndTheCloudRestoreOpenTheirScreens) {
  // The level's rate gate and its Valentine notice.
  auto* level = LevelScreens::Current();
  ASSERT_TRUE(level);
  int ok = 0;
  EXPECT_TRUE(level->ShowNotice("Valentine event\nstart from 13/02 to 13/03!", [&] { ++ok; }));
  auto& notice = screen<PopupNotification>(popups_->popupHalloweenEndHander);
  EXPECT_EQ(notice.txtMessage->text(), "Valentine event\nstart from 13/02 to 13/03!");
  press(notice.btnOk);
  EXPECT_EQ(ok, 1);
  // Opens the rate notice without pressing it, so neither action runs here; it is closed below
  // before the cloud screens are tried.
  EXPECT_TRUE(level->ShowRate(nullptr, [&] { ++ok; }));
  EXPECT_TRUE(shown(popups_->popupRateHandler));
  popups_->Hide();

  // The cloud restore: the comparison, its confirm, the settings screen's cover.
  auto* cloud = CloudRestoreScreens::Current();
  ASSERT_TRUE(cloud);
  int restored = 0, saved = 0;
  // Fields that are not set keep their defaults, and these describe a restore: the server's level
  // 4 appears on the left as 5, and OK runs the restore action.
  CloudRestoreScreens::Comparison c;
  c.message = "restore?";
  c.title = "恢复数据";
  c.serverLevel = 4;
  cloud->ShowOkCloseNotification([&] { ++restored; }, [&] { ++saved; }, c);
  auto& compare = screen<PopupOkCloseNotification>(popups_->popupOkCloseHandler);
  EXPECT_EQ(compare.txtLevelLeft->text(), "等级 5");
  press(compare.btnOk);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(saved, 0);
  cloud->SetActiveBlock(true);  // no settings screen made yet: nothing to cover
  popups_->ShowSettingPopup(nullptr, nullptr, nullptr, nullptr);
  // Repeated now that the settings screen exists, so the same call takes effect on its block.
  cloud->SetActiveBlock(true);
  EXPECT_TRUE(screen<PopupSetting>(popups_->popupSettingHandler).block->activeSelf());
  cloud->SetActiveBlock(false);
  EXPECT_FALSE(screen<PopupSetting>(popups_->popupSettingHandler).block->activeSelf());
}

TEST_F(NoticesTest, TheSkinShopsValentineButtonShowsTheEventsDatesWhileItIsOff) {
  auto* shop = spawn(R"({"name": "Skins", "components": [{"type": "PopupSkin"}]})")->getComponent<PopupSkin>();
  ASSERT_TRUE(shop);
  // The notice belongs to the time when the event is off, so the test stops here if the event
  // counts as started.
  ASSERT_FALSE(Data::IsValentineStarted());
  shop->OnValentineButtonPressed();
  auto& notice = screen<PopupNotification>(popups_->popupHalloweenEndHander);
  EXPECT_TRUE(shown(popups_->popupHalloweenEndHander));
  EXPECT_EQ(notice.txtMessage->text(), "Valentine event\nstart from 13/02 to 13/03!");
  press(notice.btnOk);
  EXPECT_FALSE(shown(popups_->popupHalloweenEndHander));
}

}  // namespace
