// The end of a level: the win panel's coins, labels, counters and saved profile; the lose dress;
// one panel per level; the gift-progress bar's step, label and offers; the camera follower and
// the coin fly; the interstitial gate and replay; the rate-us schedule; what the videos give; the
// room-item names; a room-item level's reveal after a win and after a skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/publisher/quorvel_manager.h"
#include "engine/core/errors.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "level/controller/cam_follow.h"
#include "level/controller/event_popup_done.h"
#include "level/pools/object_pooler_manager.h"
#include "level/items/chest.h"
#include "level/items/room_item.h"
#include "level/level_end/room_items.h"
#include "level/level_end/win_progress_handle.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"
#include "menus/rooms/open_item.h"
#include "menus/popup_gift.h"
#include "menus/popup_new_skin.h"
#include "tests/level/piece_fixture.h"

namespace level_test {
namespace {

using GS = GameManager::GAMESTATE;

// The win screen as the gameplay scene holds it, wired into the controller.
constexpr const char* kPanel = R"({"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Panel", "id": "panel", "active": false, "scale": [1.6, 1.6],
     "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "RoundedBox"}],
     "children": [
       {"name": "Win", "components": [{"type": "RectTransform"}, {"type": "Label", "text": "WIN"}]},
       {"name": "Lose", "active": false, "components": [{"type": "RectTransform"}, {"type": "Label", "text": "LOSE"}]},
       {"name": "Fireworks", "active": false},
       {"name": "Replay", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
       {"name": "X5", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
       {"name": "Next", "position": [120, -300], "components": [{"type": "RectTransform"}, {"type": "Button"}]},
       {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
       {"name": "Offer", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
       {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
       {"name": "LoseHard", "active": false}, {"name": "LoseNormal", "active": false},
       {"name": "CoinFly", "active": false,
        "components": [{"type": "EventPopupDone"}]},
       {"name": "Progress", "id": "progress", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "WinProgressHandle", "progressBar": {"ref": "bar"},
                        "characterEmpty": {"ref": "character"}, "giftEmpty": {"ref": "gift"},
                        "characterEmptySprite": "Square", "characterFullSprite": "Circle",
                        "giftEmptySprite": "Square", "giftFullSprite": "Circle",
                        "valueIncreaseMin": 0.2, "valueIncreaseMax": 0.2}],
        "children": [
          {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform"},
             {"type": "UniProgressBarTMP", "foregroundBar": {"ref": "fill"}, "text": {"ref": "percent"}}],
           "children": [{"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]},
                        {"name": "Percent", "id": "percent", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]},
          {"name": "Character", "id": "character", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"name": "Gift", "id": "gift", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "PopupGift", "active": false, "components": [{"type": "RectTransform"}, {"type": "PopupGift"}]},
    {"name": "PopupNewSkin", "active": false, "components": [{"type": "RectTransform"}, {"type": "PopupNewSkin"}]}]})";

// Fixture for the end-of-level tests: it builds the win screen from kPanel, hands each part to the
// gameplay controller, and offers win() and lose(), which run a level end up to the moment the
// panel is on screen. Tests then read the controller, the static counters and the active flags of
// the panel's children.
class LevelEndTest : public PieceTest {
 protected:
  // The base set-up comes first because gm() returns the controller it creates. The two static
  // counters are set back to zero here since statics outlive a test, and an earlier test's
  // interstitial state would otherwise leak into this one.
  void SetUp() override {
    PieceTest::SetUp();
    DataParam::firsttime = 0;
    GameManager::countPlayLevel = 0;
    screen_ = spawn(kPanel);
    // The view starts at the origin with size 6.4 while the follower's camSize is 2.5, so a test
    // can see the zoom as a size that drops below 6.4.
    camera_ = spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [{"type": "Camera", "orthographicSize": 6.4}, {"type": "CamFollow", "camSize": 2.5}]})");
    GameManager& g = gm();
    // Parts are looked up by their path below the Screen root. Panel is still inactive at this
    // point, so the lookup has to reach inactive objects as well.
    g.gPanelWin = find("Panel")->getComponent<engine::Image>();
    g.levelEnd.txtWin = find("Panel/Win")->getComponent<engine::Label>();
    g.levelEnd.txtLose = find("Panel/Lose")->getComponent<engine::Label>();
    // Differs from the panel's own RoundedBox sprite, which lets the loss test tell that the
    // picture was really swapped.
    g.levelEnd.loseSp = {"Square"};
    g.levelEnd.phaohoa = find("Panel/Fireworks");
    g.levelEnd.BtnReplay = find("Panel/Replay")->getComponent<engine::Button>();
    g.levelEnd.btnx3Coin = find("Panel/X5")->getComponent<engine::Button>();
    g.levelEnd.btnTabNext = find("Panel/Next")->getComponent<engine::Button>();
    g.levelEnd.txtCoinReward = find("Panel/Reward")->getComponent<engine::Label>();
    g.levelEnd.txtX5CoinReward = find("Panel/Offer")->getComponent<engine::Label>();
    g.txtCoinWin = find("Panel/Coins")->getComponent<engine::Label>();
    g.levelEnd.loseObj = find("Panel/LoseHard");
    g.levelEnd.loseObjNormal = find("Panel/LoseNormal");
    g.levelEnd.bouderCoinFly = find("Panel/CoinFly");
    g.levelEnd.progressHandle = find("Panel/Progress")->getComponent<WinProgressHandle>();
    g.levelEndActions.popupGift = find("PopupGift");
    g.levelEndActions.popupNewSkin = find("PopupNewSkin");
    g.levelEnd._camFollow = camera_->getComponent<CamFollow>();
    g.levelEnd._camFollow->PanelWin = find("Panel");
    // Lies below and to the right of the camera's start, so a camera gliding toward it gets a
    // negative y.
    g.gTargetFollow = spawn(R"({"name": "Target", "position": [2, -3]})");
  }
  // The path has to exist, since the result is dereferenced at once; a renamed node in kPanel must
  // be renamed in the tests too.
  engine::GameObject* find(const char* path) { return &screen_->transform().find(path)->gameObject(); }
  // Reads the object's own flag and ignores its parents: "Panel/Win" counts as shown even while
  // Panel itself is still hidden. Tests that care about the whole panel therefore check "Panel"
  // separately.
  bool shown(const char* path) { return find(path)->activeSelf(); }
  // The hero's win sequence asks for the panel; it shows half a second later.
  void win() {
    // The state is forced because no hero plays the level here. The 32 frames after the request
    // are 0.53 s, just past the half-second delay, so the panel is up but has barely begun to
    // scale in.
    gm().rules.ForceStateForTest(GS::WIN);
    gm().ShowWinPanel();
    frames(32);
  }
  // Mirror of win(): same forced state, same 32 frames, with the lose request instead.
  void lose() {
    gm().rules.ForceStateForTest(GS::LOSE);
    gm().ShowLosePanel();
    frames(32);
  }
  // Spawns the profile's controller. With allHeroesOwned every hero is unlocked, which leaves the
  // gift bar no skin to offer and sends it to the coin gift; with false the heroes keep their
  // default ownership. The returned reference belongs to the spawned object.
  DataController& profile(bool allHeroesOwned) {
    auto* dc = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})")->getComponent<DataController>();
    if (allHeroesOwned)
      for (auto& h : dc->savehero) h.unlock = true;
    return *dc;
  }

  // Handles to the spawned screen and camera; the scene owns the objects.
  engine::Ref<engine::GameObject> screen_, camera_;
};

// Steps to both sides of the half-second delay: after 28 frames nothing is shown or paid, after 32
// (0.53 s) everything has happened together. The reward is 200, so 1000 coins become 1200, and the
// video offer reads 5 x 200 = 1000.
TEST_F(LevelEndTest, AWinPaysTheRewardAdvancesTheCountersAndSavesTheProfile) {
  profile(false);
  Utils::currentCoin = 1000;
  Utils::CurrentLevel(9);
  Utils::MaxLevel(9);
  // A saved profile counter, separate from GameManager::countPlayLevel, which drives the
  // interstitials.
  Data::CountPlayLevel(4);
  gm().rules.ForceStateForTest(GS::WIN);
  gm().ShowWinPanel();
  frames(28);  // 0.47 s
  EXPECT_FALSE(shown("Panel")) << "half a second after the request";
  EXPECT_EQ(Utils::currentCoin, 1000);
  frames(4);
  EXPECT_TRUE(shown("Panel"));
  EXPECT_EQ(Utils::currentCoin, 1200);
  EXPECT_EQ(gm().levelEnd.txtCoinReward->text(), "+200");
  EXPECT_EQ(gm().levelEnd.txtX5CoinReward->text(), "+1000") << "the configured multiple of the reward";
  EXPECT_EQ(gm().txtCoinWin->text(), "1200");
  EXPECT_TRUE(shown("Panel/Fireworks"));
  EXPECT_FALSE(shown("Panel/Replay"));
  EXPECT_TRUE(shown("Panel/Progress"));
  EXPECT_EQ(Utils::CurrentLevel(), 10);
  EXPECT_EQ(Utils::MaxLevel(), 10);
  EXPECT_EQ(Data::CountPlayLevel(), 5);
  // The default of -1 makes a missing key fail the check instead of passing as some real amount.
  EXPECT_EQ(engine::Prefs::getInt("totalcoin", -1), 1200) << "the profile was saved";
  EXPECT_TRUE(gm().levelEnd._camFollow->beginFollow);
  EXPECT_EQ(gm().levelEnd._camFollow->objectToFollow.get(), gm().gTargetFollow.get());
}

// Once the panel is up, further win or lose requests must be ignored. The 40 frames (0.67 s)
// outlast the request delay, so a second panel that was wrongly queued would have appeared, paid
// again or moved level 4 on to 5.
TEST_F(LevelEndTest, ASecondRequestShowsPaysAndAdvancesNothing) {
  Utils::CurrentLevel(3);
  win();
  const int coins = Utils::currentCoin;
  gm().ShowWinPanel();
  gm().ShowLosePanel();
  frames(40);
  EXPECT_EQ(Utils::currentCoin, coins);
  EXPECT_EQ(Utils::CurrentLevel(), 4);
  EXPECT_TRUE(shown("Panel/Win")) << "still the win dress";
}

// Hard levels run from 0 to 59 and have their own counter. Hard mode decides which counter a win
// advances, so the normal level stays at 7.
TEST_F(LevelEndTest, WinningHardLevelFiftyNineWrapsToZeroAndLeavesTheNormalLevel) {
  Utils::isHardMode = true;
  Utils::CurrentHardLevel(59);
  Utils::CurrentLevel(7);
  win();
  EXPECT_EQ(Utils::CurrentHardLevel(), 0);
  EXPECT_EQ(Utils::CurrentLevel(), 7);
}

// Both dresses share one panel, so a loss has to hide the win parts as well as show its own. It
// pays nothing and leaves the level where it was, so a replay plays the same level 9.
TEST_F(LevelEndTest, ALossShowsTheLoseDressAndNoReward) {
  Utils::currentCoin = 500;
  Utils::CurrentLevel(9);
  lose();
  EXPECT_TRUE(shown("Panel"));
  EXPECT_FALSE(shown("Panel/Next"));
  EXPECT_FALSE(shown("Panel/X5"));
  EXPECT_FALSE(shown("Panel/Fireworks"));
  EXPECT_FALSE(shown("Panel/Win"));
  EXPECT_TRUE(shown("Panel/Lose"));
  EXPECT_TRUE(shown("Panel/Replay"));
  EXPECT_FALSE(shown("Panel/Progress"));
  EXPECT_TRUE(shown("Panel/LoseNormal"));
  EXPECT_FALSE(shown("Panel/LoseHard"));
  EXPECT_EQ(gm().gPanelWin->getSprite().key, "Square");
  EXPECT_EQ(Utils::currentCoin, 500);
  EXPECT_EQ(Utils::CurrentLevel(), 9);
}

// Only the mode differs from the previous loss; exactly one of the two lose objects may be
// visible.
TEST_F(LevelEndTest, TheLoseDressOfHardModeShowsItsOwnButtons) {
  Utils::isHardMode = true;
  lose();
  EXPECT_TRUE(shown("Panel/LoseHard"));
  EXPECT_FALSE(shown("Panel/LoseNormal"));
}

// The panel's scale starts at 1.6, and the fly must wait until it has come down to 1.1 or less.
// Meanwhile the camera zooms in and moves toward the target.
TEST_F(LevelEndTest, TheCoinFlyStartsOnceTheWinPanelHasSettledAndCountsTheLabelUp) {
  Utils::currentCoin = 1000;
  // The label counts up from this amount, so it has to match the coins held before the win.
  gm().CoinTemp = 1000;
  win();
  EXPECT_GT(find("Panel")->transform().localScale().x, 1.1f);
  EXPECT_FALSE(shown("Panel/CoinFly")) << "the panel is still scaling in";
  // Gives the panel up to 120 frames (2 s) to settle; the ASSERT that follows catches a timeout.
  stepUntil([&] { return shown("Panel/CoinFly"); }, 120);
  ASSERT_TRUE(shown("Panel/CoinFly"));
  EXPECT_LE(find("Panel")->transform().localScale().x, 1.1f);
  EXPECT_LT(camera_->getComponent<engine::Camera>()->orthographicSize, 6.4f) << "zooming in";
  EXPECT_LT(camera_->transform().position().y, 0.f) << "gliding toward the target";
  auto* events = find("Panel/CoinFly")->getComponent<EventPopupDone>();
  // Calls the coin event directly instead of waiting for an animation to raise it. Five calls are
  // enough to bring the label from 1000 to the paid total of 1200.
  for (int i = 0; i < 5; ++i) events->EventCoinFly();
  EXPECT_EQ(gm().txtCoinWin->text(), "1200");
}

// 200 frames are 3.3 s, well beyond the 120 frames within which a win has to start the fly.
TEST_F(LevelEndTest, TheLosePanelNeverStartsTheCoinFly) {
  lose();
  frames(200);
  EXPECT_FALSE(shown("Panel/CoinFly"));
}

// The panel's JSON sets the smallest and the largest step both to 0.2, so each win adds exactly
// that. Here 0.95 + 0.2 = 1.15 is held at 1. The stored progress stays full until the offer opens
// and only then drops to 0.
TEST_F(LevelEndTest, ProgressReachingFullOffersASkin1Point2SecondsLaterThenStartsOver) {
  profile(false);
  Data::WinProgress(0.95f);
  auto& bar = *find("Panel/Progress/Bar")->getComponent<Forgeline::UniUI::UniProgressBarTMP>();
  win();
  EXPECT_FLOAT_EQ(Data::WinProgress(), 1.f);
  EXPECT_EQ(bar.Text()->text(), "100%");
  EXPECT_TRUE(shown("Panel/Progress/Character"));
  EXPECT_FALSE(shown("Panel/Progress/Gift"));
  EXPECT_EQ(find("Panel/Progress/Character")->getComponent<engine::Image>()->getSprite().key, "Circle");
  // 32 + 66 = 98 frames, or 1.63 s: 1.13 s after the bar moved, so still too early. The six frames
  // that follow reach 1.73 s and cross the 1.2 s delay.
  frames(66);  // the bar moved at 0.5 s; 1.63 s now
  EXPECT_FALSE(shown("PopupNewSkin"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 1.f);
  frames(6);  // 1.73 s
  EXPECT_TRUE(shown("PopupNewSkin"));
  EXPECT_FALSE(shown("PopupGift"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 0.f);
}

// 0.9 + 0.2 also ends at full, but with all heroes owned the gift picture replaces the character.
// By the check, 112 frames (1.87 s) have passed, beyond the 1.7 s at which the offer is due.
TEST_F(LevelEndTest, WithEveryEarnableSkinOwnedTheBarLeadsToTheCoinGift) {
  profile(true);
  Data::WinProgress(0.9f);
  win();
  EXPECT_FALSE(shown("Panel/Progress/Character"));
  EXPECT_TRUE(shown("Panel/Progress/Gift"));
  frames(80);
  EXPECT_TRUE(shown("PopupGift"));
  EXPECT_FALSE(shown("PopupNewSkin"));
}

// Two-decimal steps summing to exactly 1 in decimals: the label says 100% and the offer comes.
TEST_F(LevelEndTest, StepsThatSumToOneInDecimalsFillTheBarAndOffer) {
  profile(true);
  auto& handle = *find("Panel/Progress")->getComponent<WinProgressHandle>();
  auto& bar = *find("Panel/Progress/Bar")->getComponent<Forgeline::UniUI::UniProgressBarTMP>();
  Data::WinProgress(0);
  // Feeds the steps straight to the bar, without a win. 0.20 + 0.24 + 0.35 gives 0.79, and the
  // last 0.21 makes 1.00. None of these is exact in binary, so a float sum can land a hair below
  // 1; the fill test must agree with the rounded label, or the bar would read 100% without an
  // offer.
  for (float step : {0.20f, 0.24f, 0.35f}) handle.UpdateProcess(step);
  EXPECT_EQ(bar.Text()->text(), "79%");
  handle.UpdateProcess(0.21f);
  EXPECT_EQ(bar.Text()->text(), "100%");
  EXPECT_FLOAT_EQ(Data::WinProgress(), 1.f);
  frames(80);
  EXPECT_TRUE(shown("PopupGift"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 0.f);
}

// 0.38 + 0.2 = 0.58 leaves the bar short of full, so the character keeps its empty sprite. The 100
// extra frames run to 2.2 s, later than the 1.7 s at which a full bar would have opened an offer.
TEST_F(LevelEndTest, BelowFullTheBarShowsTheRoundedPercentAndOffersNothing) {
  Data::WinProgress(0.38f);
  auto& bar = *find("Panel/Progress/Bar")->getComponent<Forgeline::UniUI::UniProgressBarTMP>();
  win();
  EXPECT_NEAR(Data::WinProgress(), 0.58f, 1e-6f);
  EXPECT_EQ(bar.Text()->text(), "58%") << "rounded as the bar shows it, not truncated to 57%";
  EXPECT_EQ(find("Panel/Progress/Character")->getComponent<engine::Image>()->getSprite().key, "Square");
  frames(100);
  EXPECT_FALSE(shown("PopupNewSkin"));
  EXPECT_FALSE(shown("PopupGift"));
}

TEST_F(LevelEndTest, LabelsAndPricesReadAsTheOfferShowsThem) {
  struct Pct {
    float v;
    const char* text;
  };
  // Fractions such as 0.58 and 0.29 are not exact as floats and may sit slightly below their
  // decimal value; cutting off the digits instead of rounding could lose one percent.
  for (Pct p : {Pct{0.58f, "58%"}, Pct{0.29f, "29%"}, Pct{0.57f, "57%"}, Pct{1.f, "100%"}, Pct{0.f, "0%"}})
    EXPECT_EQ(WinProgressHandle::PercentText(p.v), p.text) << p.v;
  struct Price {
    int v;
    const char* text;
  };
  // A price keeps at least one group of three digits behind a comma, padded with zeros: 500 reads
  // "0,500" and 0 reads "0,000". Larger amounts get a comma for each further group.
  for (Price p : {Price{500, "0,500"}, Price{12000, "12,000"}, Price{0, "0,000"}, Price{1500, "1,500"},
                  Price{1234567, "1,234,567"}})
    EXPECT_EQ(WinProgressHandle::PriceText(p.v), p.text) << p.v;
}

// One press of Next: the state set before it, whether an interstitial is expected, and the two
// counters afterwards.
struct GateRow {
  // 0 until the player's first interstitial has been shown, 1 from then on.
  int firsttime;
  int levelAfterWin;  // CurrentLevel when Next is pressed
  bool rewardClaimed;
  int countBefore;
  // Puts the last ad 25 s back when true and 5 s back when false, one on each side of the 20 s
  // limit.
  bool twentySecondsPassed;
  bool interstitial;
  int firsttimeAfter;
  int countAfter;
};

// While firsttime is 0, only the level decides and the counter stays put. After that each Next
// adds one, and an ad needs a count of 2 as well as 20 s: 0 becomes 1 with no ad, 1 becomes 2 and
// shows one, which resets the count to 0. If the time is too short the count stays at 2, so the ad
// is postponed rather than lost.
TEST_F(LevelEndTest, TheInterstitialGateOfNext) {
  const std::vector<GateRow> rows = {
      {0, 1, false, 0, true, false, 0, 0},  // a new player after level index 0
      {0, 3, false, 0, true, true, 1, 0},   // the first one once the next level index is 3
      {0, 3, true, 0, true, false, 0, 0},   // a video claimed on the end screen: none
      {1, 5, false, 0, true, false, 1, 1},  // then every second level ...
      {1, 6, false, 1, true, true, 1, 0},
      {1, 6, false, 1, false, false, 1, 2},  // ... and only 20 s after the last
  };
  // Every input is set anew for each row, so the rows do not depend on their order.
  for (const auto& r : rows) {
    DataParam::firsttime = r.firsttime;
    GameManager::countPlayLevel = r.countBefore;
    gm().FlagShowRewardWinLevel = r.rewardClaimed;
    Utils::CurrentLevel(r.levelAfterWin);
    const auto past = Utils::LocalNow() - std::chrono::seconds(r.twentySecondsPassed ? 25 : 5);
    DataParam::oldTimeShowAds = past;
    gm().OnNextLevel();
    // An interstitial is recognised by its traces: a new time stamp for the last ad, or firsttime
    // flipping from 0 to 1.
    const bool shownAd = DataParam::oldTimeShowAds != past || DataParam::firsttime != r.firsttime;
    EXPECT_EQ(shownAd, r.interstitial) << "level " << r.levelAfterWin << " count " << r.countBefore;
    EXPECT_EQ(DataParam::firsttime, r.firsttimeAfter);
    EXPECT_EQ(GameManager::countPlayLevel, r.countAfter);
  }
}

TEST_F(LevelEndTest, ReplayMarksTheBridgeAndReloadsTheGameplayScene) {
  auto* bridge = spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData"}]})")->getComponent<BridgeData>();
  auto* pools = spawn(R"({"template": "ObjectPoolerManager"})")->getComponent<ObjectPoolerManager>();
  // An effect taken from its pool and still active, to prove that replay returns it.
  engine::GameObject* effect = ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, {0, 0, 0});
  ASSERT_TRUE(effect && effect->activeSelf());
  // The bridge flag and the effect are read before any further frame is stepped, while the objects
  // of the old scene are still there; the five frames afterwards let the reload finish.
  gm().OnReplay();
  EXPECT_TRUE(bridge->isReplay);
  EXPECT_FALSE(effect->activeSelf()) << "pooled objects went back to their pools";
  frames(5);
  EXPECT_EQ(eng().scenes().activeScene().name(), "MainGame");
}


// A new player's first five levels won and moved on from, with the reward flag, the 20 s window
// and a way back to the menu in between.
TEST_F(LevelEndTest, TheInterstitialsOfANewPlayersFirstLevels) {
  // Unlike the rows of the previous table, these steps form one story: firsttime and the play
  // counter carry over from each step to the next, so reordering or removing a step changes the
  // results of later ones.
  struct Step {
    const char* what;
    int levelAfterWin;
    bool rewardClaimed;
    int secondsSinceLast;
    bool toMenu;  // the menu's way out instead of Next
    bool interstitial;
  };
  const std::vector<Step> steps = {
      {"level 0 won", 1, false, 100, false, false},
      {"level 1 won", 2, false, 100, false, false},
      {"level 2 won: the first", 3, false, 100, false, true},
      {"level 3 won: counted", 4, false, 100, false, false},
      {"level 4 won: the second of two, 20 s on", 5, false, 25, false, true},
      {"level 5 won, video claimed", 6, true, 100, false, false},
      {"level 6 won: two counted but within 20 s", 7, false, 5, false, false},
      {"back to the menu within 20 s", 7, false, 5, true, false},
      {"back to the menu after 20 s", 7, false, 21, true, true},
  };
  // Starts as a new player. The third step turns firsttime to 1, the fourth brings the count to 1,
  // and the fifth brings it to 2 with 25 s passed, which shows the second ad and starts the count
  // again.
  DataParam::firsttime = 0;
  GameManager::countPlayLevel = 0;
  for (const auto& step : steps) {
    gm().FlagShowRewardWinLevel = step.rewardClaimed;
    Utils::CurrentLevel(step.levelAfterWin);
    const auto past = Utils::LocalNow() - std::chrono::seconds(step.secondsSinceLast);
    DataParam::oldTimeShowAds = past;
    // Remembered per step, because the first interstitial may show itself only through this value.
    const int firsttime = DataParam::firsttime;
    if (step.toMenu)
      gm().CheckShowAdsHome();
    else
      gm().OnNextLevel();
    const bool shownAd = DataParam::oldTimeShowAds != past || DataParam::firsttime != firsttime;
    EXPECT_EQ(shownAd, step.interstitial) << step.what;
  }
}

// RateDue is checked as a pure function first, then CheckShowRate through the saved profile.
TEST_F(LevelEndTest, TheRateScheduleShowsOnItsDateAndRestartsAMissedOne) {
  using Step = LevelEndActions::RateStep;
  // Gaps in levels since the last showing, picked by the number of showings so far; counts beyond
  // the end use the last gap. With last 30 and count 7 the gap is 20, so level 50 shows, 49 is
  // early and 51 has missed it.
  const std::vector<int> schedule = {5, 10, 20};
  struct Row {
    int level, last, count;
    Step step;
  };
  // A restart needs the level to be past the longest gap, not just past its own date: with count 0
  // the date after 30 is 35, yet level 40 gives Nothing because 30 + 20 = 50 is not passed. A
  // negative count gives Nothing too.
  const std::vector<Row> rows = {
      {50, 30, 7, Step::Show},    {49, 30, 7, Step::Nothing}, {51, 30, 7, Step::Restart},
      {35, 30, 0, Step::Show},    {40, 30, 1, Step::Show},    {40, 30, 0, Step::Nothing},
      {30, 30, 0, Step::Nothing}, {0, 0, -1, Step::Nothing},
  };
  for (const auto& r : rows)
    EXPECT_EQ(LevelEndActions::RateDue(r.level, r.last, r.count, schedule), r.step)
        << "level " << r.level << " last " << r.last << " count " << r.count;
  // An empty schedule has no last gap to fall back on and must yield Nothing.
  EXPECT_EQ(LevelEndActions::RateDue(5, 0, 0, {}), Step::Nothing);

  // Through the profile: a missed date moves the last level on, unless the player has rated.
  const int gap = Config::RateConfigs().back();
  Data::CountShowRate(0);
  Data::LastLevelShowRate(10);
  Utils::CurrentLevel(10 + gap + 1);
  // The rated case runs first because it must leave the stored level at 10; the unrated case then
  // overwrites it with the current level.
  Data::UserRated(true);
  gm().levelEndActions.CheckShowRate();
  EXPECT_EQ(Data::LastLevelShowRate(), 10);
  Data::UserRated(false);
  gm().levelEndActions.CheckShowRate();
  EXPECT_EQ(Data::LastLevelShowRate(), 10 + gap + 1);
}

// The video pays 5 x 200 = 1000 on top of the 200 the win already gave. It also sets the flag that
// makes Next skip its interstitial, and once the offer button is gone, Next moves from (120, -300)
// to the centre.
TEST_F(LevelEndTest, TheXCoinsVideoPaysFiveTimesTheRewardAndClearsThePanel) {
  win();
  const int coins = Utils::currentCoin;
  gm().levelEndActions.X2CoinRewarded();
  EXPECT_EQ(Utils::currentCoin, coins + 1000);
  EXPECT_TRUE(gm().FlagShowRewardWinLevel);
  EXPECT_FALSE(shown("Panel/X5"));
  EXPECT_EQ(find("Panel/Next")->transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

// A skip advances the hard counter with the same wrap as a win: 59 goes to 0, 58 to 59. No frame
// is stepped between the rows, so the counter has to change within the call itself.
TEST_F(LevelEndTest, SkippingTheLastHardLevelGoesOnWithTheFirst) {
  Utils::isHardMode = true;
  Utils::CurrentLevel(7);
  for (auto [before, after] : std::vector<std::pair<int, int>>{{59, 0}, {0, 1}, {58, 59}}) {
    Utils::CurrentHardLevel(before);
    gm().levelEndActions.SkipRewarded();
    EXPECT_EQ(Utils::CurrentHardLevel(), after) << before;
  }
  EXPECT_EQ(Utils::CurrentLevel(), 7) << "the normal level stays";
}

// An item number is room * 8 + slot, from 0 to 95. The names do not simply follow the number (0 is
// "I5", 8 is "I16"), so the rows pin single entries, and the loop over all items then checks that
// no name occurs twice.
TEST_F(LevelEndTest, RoomItemNamesFollowTheTableAndRefuseOtherItems) {
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "I5"}, {1, "I7"}, {6, "I1"}, {7, "I8"}, {8, "I16"}, {15, "I9"}, {16, "I47"}, {31, "I49"},
      {63, "I64"}, {56, "I62"}, {64, "I65"}, {71, "I72"}, {95, "I96"}};
  for (const auto& [item, name] : rows) EXPECT_EQ(GameManager::Change(item), name) << item;
  std::vector<std::string> all;
  for (int i = 0; i < kRoomItemCount; ++i) all.push_back(GameManager::Change(i));
  // std::unique only finds equal neighbours, so the names have to be sorted first.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "every piece has its own name";
  // The nearest values outside the range on either side. The try block lets the test check the
  // parameter name in the error as well; ADD_FAILURE reports a call that returns without throwing.
  for (int bad : {-1, 96}) {
    try {
      GameManager::Change(bad);
      ADD_FAILURE() << bad;
    } catch (const engine::ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.paramName(), "item") << bad;
    }
  }
}

// A room-item level with its piece at the target marker, the room canvas and the bridge.
class RoomItemEndTest : public LevelEndTest {
 protected:
  void SetUp() override {
    LevelEndTest::SetUp();
    // A static flag, cleared here and again in TearDown so that a room opened by one test cannot
    // show up in another.
    Utils::showNewRoom = false;
    data_ = &profile(false);
    bridge_ = spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData"}]})")->getComponent<BridgeData>();
    auto popups = spawn(R"({"name": "Popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GamePopup"}],
                          "children": [{"name": "CanvasRoom", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]}]})");
    popups_ = popups->getComponent<GamePopup>();
    popups_->canvasRoom = popups->transform().find("CanvasRoom")->gameObject().getComponent<engine::Canvas>();
    // Loaded synchronously, so the menu's room template is ready before a test steps its first
    // frame.
    bridge_->menuRoomPrefab = eng().assets().loadKeyNow<engine::Template>("Room1");
    gm().fade = spawn(R"({"name": "Fade", "active": false, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})")
                    ->getComponent<engine::CanvasGroup>();
  }
  void TearDown() override {
    Utils::showNewRoom = false;
    LevelEndTest::TearDown();
  }
  // The level's piece: room `room`, slot `slot`; its first frame marks the level.
  RoomItem& piece(int room, int slot) {
    // The level manager has to exist before the piece, because the piece's first frame writes the
    // level's target and, for an owned piece, its quest type.
    levelManager("COLLECT_ROOM_ITEM");
    auto o = spawn(engine::format(R"({{"name": "Piece", "components": [{{"type": "RoomItem", "chest": "Chest", "roomId": {}, "itemId": {}}}]}})", room, slot));
    frames(1);
    return *o->getComponent<RoomItem>();
  }
  // Unlocks every slot of the room except the given one, so that slot becomes the room's last
  // missing piece. For room 6 and slot 4 that is items 48 to 55 without 52. It must run before the
  // piece's level is ended.
  void ownRoomBut(int room, int slot) {
    for (int s = 0; s < kRoomSlots; ++s)
      if (s != slot) data_->saveItems[static_cast<std::size_t>(room * 8 + s)].unlock = true;
  }
  // Uses the same room * 8 + slot index as the saved items: room 2, slot 5 is item 21.
  bool owned(int room, int slot) { return data_->saveItems[static_cast<std::size_t>(room * 8 + slot)].unlock; }
  // Past the fade, then the card opened and flown to its slot.
  void openTheCard() {
    // 80 frames (1.33 s) cover the fade, after which the room must be up with its card waiting.
    // The 34 frames after the press (0.57 s) cover the opening and the flight to the slot.
    frames(80);
    ASSERT_TRUE(popups_->currentRoom);
    ASSERT_TRUE(popups_->currentRoom->openItem->gameObject().activeSelf());
    popups_->currentRoom->openItem->OnOpenButtonPressed();
    frames(34);
  }

  // Borrowed from objects spawned in SetUp; the scene owns them, so they are not for use after
  // another scene has loaded.
  DataController* data_ = nullptr;
  BridgeData* bridge_ = nullptr;
  // A handle: the next level's load replaces the scene, popup manager and all.
  engine::Ref<GamePopup> popups_;
};

// Follows the whole chain: the win unlocks item 21 and makes room 2 current, the card is opened
// there, and Continue appears after its delay. The fireworks stay off while the room is shown and
// return with Continue.
TEST_F(RoomItemEndTest, AWonPieceIsRevealedInItsRoomAndContinueHandsBackTheFireworks) {
  RoomItem& item = piece(2, 5);
  EXPECT_TRUE(gm().LevelContainRoomItem);
  EXPECT_EQ(gm().mapLevel->trTarget.get(), &item.gameObject());
  // Stands in for the hero picking up the piece, which nobody does in this test.
  gm().FlagGetRoomItem = true;
  win();
  EXPECT_TRUE(owned(2, 5)) << "unlocked and saved at the win";
  EXPECT_EQ(Utils::CurrentRoom(), 2);
  EXPECT_FALSE(shown("Panel/Fireworks")) << "the room takes over the fireworks";
  openTheCard();
  BaseRoom& room = *popups_->currentRoom;
  EXPECT_EQ(room.RoomId(), 2);
  EXPECT_EQ(room.openItem->Id(), GameManager::Change(2 * 8 + 5));
  // Two frames beyond the delay, so that rounding in the frame count cannot leave the button just
  // short of appearing.
  frames(static_cast<int>(BaseRoom::kContinueDelay * 60) + 2);
  ASSERT_TRUE(room.btnContinue->gameObject().activeSelf());
  room.btnContinue->click();
  EXPECT_TRUE(shown("Panel/Fireworks"));
  EXPECT_TRUE(popups_->menuRoom) << "the menu's room is prepared for the way back";
}

// An owned piece would be a worthless prize, so the level turns from COLLECT_ROOM_ITEM into
// OPEN_CHEST: the piece hides itself and a chest becomes the target. With LevelContainRoomItem
// false, no room reveal is announced for the end.
TEST_F(RoomItemEndTest, AnOwnedPieceMakesAChestLevel) {
  // Must be set before piece(), whose first frame decides between piece and chest.
  data_->saveItems[3 * 8 + 1].unlock = true;
  RoomItem& item = piece(3, 1);
  EXPECT_EQ(gm().mapLevel->questType, MapLevelManager::QUEST_TYPE::OPEN_CHEST);
  EXPECT_FALSE(item.gameObject().activeSelf());
  ASSERT_TRUE(gm().mapLevel->trTarget);
  EXPECT_NE(gm().mapLevel->trTarget->getComponent<Chest>(), nullptr);
  EXPECT_FALSE(gm().LevelContainRoomItem);
}

// A skip by video: the piece is unlocked though the hero never took it, and the next level loads
// only once the reveal has run its course; the room's last piece opens the next room up to room 7.
struct SkipRow {
  const char* name;
  int room;
  bool lastPiece;
  // The current room expected after the skip; it differs from room only when the last piece opens
  // the next one.
  int roomAfter;
};
// Runs the room-item fixture once for each SkipRow.
class RoomItemSkipTest : public RoomItemEndTest, public testing::WithParamInterface<SkipRow> {};

TEST_P(RoomItemSkipTest, UnlocksRevealsThenLoadsTheNextLevel) {
  const SkipRow& row = GetParam();
  // Done before the piece is spawned and skipped, so that unlocking slot 4 is what completes the
  // room.
  if (row.lastPiece) ownRoomBut(row.room, 4);
  piece(row.room, 4);
  Utils::CurrentLevel(20);
  // The unlock is checked straight after this call, before any frame: the saved item must not wait
  // for the reveal.
  gm().levelEndActions.SkipRewarded();
  EXPECT_TRUE(owned(row.room, 4));
  openTheCard();
  // The next room's template loads meanwhile (the reveal's 3 s leave it plenty of time).
  const bool opensNext = row.roomAfter != row.room;
  if (opensNext) {
    ASSERT_TRUE(stepUntil([] { return Utils::showNewRoom; }, 60));
  }
  // Frames already spent waiting for the next room's template count toward the continue delay, so
  // they are taken off the later wait. Without that, the check that the level is still 20 would
  // come too late in the row that opens a room.
  const int waited = opensNext ? steppedFrames() : 0;
  EXPECT_EQ(Utils::CurrentLevel(), 20) << "the level stays until the reveal is done";
  EXPECT_EQ(Utils::CurrentRoom(), row.roomAfter);
  EXPECT_EQ(Utils::showNewRoom, row.roomAfter != row.room);
  // Kept separately because the popup's currentRoom is replaced when the next room takes over the
  // view.
  engine::Ref<BaseRoom> revealed = popups_->currentRoom;
  EXPECT_EQ(revealed->RoomId(), row.room) << "revealed in the piece's own room";
  // Stops about 12 frames short of the continue delay to show that the level has not moved yet;
  // the step after it then allows 20 frames for the change to 21.
  frames(static_cast<int>(BaseRoom::kContinueDelay * 60) - 12 - waited);
  EXPECT_EQ(Utils::CurrentLevel(), 20);
  // The reveal's continue step advances the level and starts the next level's load.
  ASSERT_TRUE(stepUntil([] { return Utils::CurrentLevel() == 21; }, 20));
  // Only a newly opened room replaces the view; for the other rows the revealed room is not
  // checked again.
  if (opensNext) {
    ASSERT_TRUE(popups_->currentRoom);
    EXPECT_EQ(popups_->currentRoom->RoomId(), row.roomAfter) << "the next room replaced the view";
  }
  frames(5);
  EXPECT_EQ(eng().scenes().activeScene().name(), "MainGame");
}

// Covers an ordinary piece, a last piece that opens the next room, and a last piece in room 7,
// where the room stays the same. The row's name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomItemSkipTest,
    testing::Values(SkipRow{"APieceOfRoom3", 2, false, 2}, SkipRow{"TheLastPieceAtRoom6OpensRoom7", 6, true, 7},
                    SkipRow{"TheLastPieceAtRoom7OpensNothing", 7, true, 7}),
    [](const testing::TestParamInfo<SkipRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
