// The gameplay screen's buttons over a running level: which menu screen each opens, what their
// back buttons refresh, and the badges on them.
#include <algorithm>
#include <functional>

#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/game_object.h"
#include "level/controller/level_screens.h"
#include "level/level_fixture.h"
#include "menus/game_popup.h"

namespace level_test {
namespace {

// Presses the gameplay buttons through the manager and checks what appears over the level. SetUp
// adds the popup canvas to the fixture's running level and hands the manager its badge and coin
// label, which the tests then read back. A press makes GamePopup keep the opened screen in one of
// its handlers, and LevelScreens reports whether such a screen holds back touches. The event badge
// rule at the end is a plain function and needs no level.
class LevelButtonsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})")->getComponent<DataController>();
    auto popups = spawn(R"({"name": "PopupCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GamePopup", "popupDailyrewardPrefb": "PopupDailyReward", "popupSkinPrefab": "PopupSkin",
         "popupCastlePrefab": "PopupCastle"}]})");
    popups_ = popups->getComponent<GamePopup>();
    popups_->canvas = popups->getComponent<engine::Canvas>();
    // Starts inactive, so a badge seen later was switched on by a refresh.
    gm().notiCastle = spawn(R"({"name": "Badge", "active": false})");
    gm().txtCoin = spawn(R"({"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Label"}]})")
                       ->getComponent<engine::Label>();
    // The coin count is static and outlives a test, so it is reset here.
    Utils::currentCoin = 0;
  }
  // A handler is empty until its screen is first opened, which counts as not shown.
  static bool shown(const GamePopup::Handler& h) { return h && h->ThisGameObject().activeSelf(); }

  DataController* data_ = nullptr;
  GamePopup* popups_ = nullptr;
};

TEST_F(LevelButtonsTest, EachButtonOpensItsOwnScreenOverPlay) {
  struct Row {
    const char* name;
    std::function<void(GameManager&)> press;
    // Names the GamePopup field the press should fill, so one loop can check all three screens.
    GamePopup::Handler GamePopup::*opened;
  };
  const Row rows[] = {
      {"Castle", [](GameManager& g) { g.OnCastleButtonPressed(); }, &GamePopup::popupCastleHandler},
      {"Skins", [](GameManager& g) { EXPECT_TRUE(g.InvokeLevelEndOperation("OnHeroButtonPressed")); },
       &GamePopup::popupSkinHandler},
      {"DailyFromTheSkinShop", [](GameManager& g) { g.ShowDailyReward({}); }, &GamePopup::popupDailyRewardHandler},
  };
  GamePopup::Handler GamePopup::*const all[] = {&GamePopup::popupCastleHandler, &GamePopup::popupSkinHandler,
                                                &GamePopup::popupDailyRewardHandler};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    r.press(gm());
    frames(2);
    // Checks the other screens too: the pressed one must be shown and the rest hidden.
    for (auto h : all) EXPECT_EQ(shown(popups_->*h), h == r.opened);
    EXPECT_TRUE(LevelScreens::Current()->BlocksTouches()) << "play stops taking touches under the screen";
    (popups_->*r.opened)->ThisGameObject().setActive(false);
    // No frame runs after the screen is hidden, so the answer has to come from its present state,
    // not from one noted earlier.
    EXPECT_FALSE(LevelScreens::Current()->BlocksTouches());
  }
}

TEST_F(LevelButtonsTest, CastleBadgeFollowsWhetherACastleCanBeBuilt) {
  // The order matters: the poor row must leave the badge hidden before the rich row turns it on.
  const std::pair<int, bool> rows[] = {{0, false}, {10'000'000, true}};
  for (auto [coins, badge] : rows) {
    Utils::currentCoin = coins;
    gm().RefreshNotiCastle();
    EXPECT_EQ(gm().notiCastle->activeSelf(), badge) << coins << " coins";
  }
}

TEST_F(LevelButtonsTest, ValentineStaysOffAndItsPressOpensNoScreen) {
  gm().OnValentineButtonPressed();
  // The same two frames are enough for the other buttons' screens to appear.
  frames(2);
  EXPECT_FALSE(LevelScreens::Current()->BlocksTouches());
}

TEST(LevelButtonsBadge, AnEventBadgeShowsForAReachedTierNotYetClaimed) {
  struct Row {
    const char* name;
    int count;
    std::vector<int> claimed;
    bool badge;
  };
  // Reaching a tier includes its exact count: 50 reaches tier 0 and 100 reaches tier 1. With tier
  // 0 claimed, 99 therefore shows nothing and 100 shows the badge. Tier 4, the last, needs 500.
  const Row rows[] = {
      {"nothing yet", 0, {}, false},
      {"just below the first tier", 49, {}, false},
      {"first tier reached", 50, {}, true},
      {"first tier claimed", 99, {0}, false},
      {"second tier reached, first claimed", 100, {0}, true},
      {"every tier claimed", 5000, {0, 1, 2, 3, 4}, false},
      {"only the top tier left", 500, {0, 1, 2, 3}, true},
      {"top tier left but not reached", 499, {0, 1, 2, 3}, false},
  };
  for (const auto& r : rows) {
    // The rule asks about claims by tier index through this callable, so the test needs no saved
    // profile.
    auto claimed = [&](int tier) { return std::find(r.claimed.begin(), r.claimed.end(), tier) != r.claimed.end(); };
    EXPECT_EQ(LevelButtons::RewardWaiting(r.count, claimed), r.badge) << r.name;
  }
}

}  // namespace
}  // namespace level_test
