// The end of a level: the win panel's coins, labels, counters and saved profile; the lose dress;
// one panel per level; the gift-progress bar's step, label and offers; the camera follower and
// the coin fly; the interstitial gate and replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/publisher/quorvel_manager.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "level/controller/cam_follow.h"
#include "level/controller/event_popup_done.h"
#include "level/pools/object_pooler_manager.h"
#include "level/level_end/win_progress_handle.h"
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

class LevelEndTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    DataParam::firsttime = 0;
    GameManager::countPlayLevel = 0;
    screen_ = spawn(kPanel);
    camera_ = spawn(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [{"type": "Camera", "orthographicSize": 6.4}, {"type": "CamFollow", "camSize": 2.5}]})");
    GameManager& g = gm();
    g.gPanelWin = find("Panel")->getComponent<engine::Image>();
    g.levelEnd.txtWin = find("Panel/Win")->getComponent<engine::Label>();
    g.levelEnd.txtLose = find("Panel/Lose")->getComponent<engine::Label>();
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
    g.gTargetFollow = spawn(R"({"name": "Target", "position": [2, -3]})");
  }
  engine::GameObject* find(const char* path) { return &screen_->transform().find(path)->gameObject(); }
  bool shown(const char* path) { return find(path)->activeSelf(); }
  // The hero's win sequence asks for the panel; it shows half a second later.
  void win() {
    gm().rules.ForceStateForTest(GS::WIN);
    gm().ShowWinPanel();
    frames(32);
  }
  void lose() {
    gm().rules.ForceStateForTest(GS::LOSE);
    gm().ShowLosePanel();
    frames(32);
  }
  DataController& profile(bool allHeroesOwned) {
    auto* dc = spawn(R"({"name": "Data", "components": [{"type": "DataController"}]})")->getComponent<DataController>();
    if (allHeroesOwned)
      for (auto& h : dc->savehero) h.unlock = true;
    return *dc;
  }

  engine::Ref<engine::GameObject> screen_, camera_;
};

TEST_F(LevelEndTest, AWinPaysTheRewardAdvancesTheCountersAndSavesTheProfile) {
  profile(false);
  Utils::currentCoin = 1000;
  Utils::CurrentLevel(9);
  Utils::MaxLevel(9);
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
  EXPECT_EQ(engine::Prefs::getInt("totalcoin", -1), 1200) << "the profile was saved";
  EXPECT_TRUE(gm().levelEnd._camFollow->beginFollow);
  EXPECT_EQ(gm().levelEnd._camFollow->objectToFollow.get(), gm().gTargetFollow.get());
}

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

TEST_F(LevelEndTest, WinningHardLevelFiftyNineWrapsToZeroAndLeavesTheNormalLevel) {
  Utils::isHardMode = true;
  Utils::CurrentHardLevel(59);
  Utils::CurrentLevel(7);
  win();
  EXPECT_EQ(Utils::CurrentHardLevel(), 0);
  EXPECT_EQ(Utils::CurrentLevel(), 7);
}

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

TEST_F(LevelEndTest, TheLoseDressOfHardModeShowsItsOwnButtons) {
  Utils::isHardMode = true;
  lose();
  EXPECT_TRUE(shown("Panel/LoseHard"));
  EXPECT_FALSE(shown("Panel/LoseNormal"));
}

TEST_F(LevelEndTest, TheCoinFlyStartsOnceTheWinPanelHasSettledAndCountsTheLabelUp) {
  Utils::currentCoin = 1000;
  gm().CoinTemp = 1000;
  win();
  EXPECT_GT(find("Panel")->transform().localScale().x, 1.1f);
  EXPECT_FALSE(shown("Panel/CoinFly")) << "the panel is still scaling in";
  stepUntil([&] { return shown("Panel/CoinFly"); }, 120);
  ASSERT_TRUE(shown("Panel/CoinFly"));
  EXPECT_LE(find("Panel")->transform().localScale().x, 1.1f);
  EXPECT_LT(camera_->getComponent<engine::Camera>()->orthographicSize, 6.4f) << "zooming in";
  EXPECT_LT(camera_->transform().position().y, 0.f) << "gliding toward the target";
  auto* events = find("Panel/CoinFly")->getComponent<EventPopupDone>();
  for (int i = 0; i < 5; ++i) events->EventCoinFly();
  EXPECT_EQ(gm().txtCoinWin->text(), "1200");
}

TEST_F(LevelEndTest, TheLosePanelNeverStartsTheCoinFly) {
  lose();
  frames(200);
  EXPECT_FALSE(shown("Panel/CoinFly"));
}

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
  frames(66);  // the bar moved at 0.5 s; 1.63 s now
  EXPECT_FALSE(shown("PopupNewSkin"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 1.f);
  frames(6);  // 1.73 s
  EXPECT_TRUE(shown("PopupNewSkin"));
  EXPECT_FALSE(shown("PopupGift"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 0.f);
}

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
  for (float step : {0.20f, 0.24f, 0.35f}) handle.UpdateProcess(step);
  EXPECT_EQ(bar.Text()->text(), "79%");
  handle.UpdateProcess(0.21f);
  EXPECT_EQ(bar.Text()->text(), "100%");
  EXPECT_FLOAT_EQ(Data::WinProgress(), 1.f);
  frames(80);
  EXPECT_TRUE(shown("PopupGift"));
  EXPECT_FLOAT_EQ(Data::WinProgress(), 0.f);
}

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
  for (Pct p : {Pct{0.58f, "58%"}, Pct{0.29f, "29%"}, Pct{0.57f, "57%"}, Pct{1.f, "100%"}, Pct{0.f, "0%"}})
    EXPECT_EQ(WinProgressHandle::PercentText(p.v), p.text) << p.v;
  struct Price {
    int v;
    const char* text;
  };
  for (Price p : {Price{500, "0,500"}, Price{12000, "12,000"}, Price{0, "0,000"}, Price{1500, "1,500"},
                  Price{1234567, "1,234,567"}})
    EXPECT_EQ(WinProgressHandle::PriceText(p.v), p.text) << p.v;
}

struct GateRow {
  int firsttime;
  int levelAfterWin;  // CurrentLevel when Next is pressed
  bool rewardClaimed;
  int countBefore;
  bool twentySecondsPassed;
  bool interstitial;
  int firsttimeAfter;
  int countAfter;
};

TEST_F(LevelEndTest, TheInterstitialGateOfNext) {
  const std::vector<GateRow> rows = {
      {0, 1, false, 0, true, false, 0, 0},  // a new player after level index 0
      {0, 3, false, 0, true, true, 1, 0},   // the first one once the next level index is 3
      {0, 3, true, 0, true, false, 0, 0},   // a video claimed on the end screen: none
      {1, 5, false, 0, true, false, 1, 1},  // then every second level ...
      {1, 6, false, 1, true, true, 1, 0},
      {1, 6, false, 1, false, false, 1, 2},  // ... and only 20 s after the last
  };
  for (const auto& r : rows) {
    DataParam::firsttime = r.firsttime;
    GameManager::countPlayLevel = r.countBefore;
    gm().FlagShowRewardWinLevel = r.rewardClaimed;
    Utils::CurrentLevel(r.levelAfterWin);
    const auto past = Utils::LocalNow() - std::chrono::seconds(r.twentySecondsPassed ? 25 : 5);
    DataParam::oldTimeShowAds = past;
    gm().OnNextLevel();
    const bool shownAd = DataParam::oldTimeShowAds != past || DataParam::firsttime != r.firsttime;
    EXPECT_EQ(shownAd, r.interstitial) << "level " << r.levelAfterWin << " count " << r.countBefore;
    EXPECT_EQ(DataParam::firsttime, r.firsttimeAfter);
    EXPECT_EQ(GameManager::countPlayLevel, r.countAfter);
  }
}

TEST_F(LevelEndTest, ReplayMarksTheBridgeAndReloadsTheGameplayScene) {
  auto* bridge = spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData"}]})")->getComponent<BridgeData>();
  auto* pools = spawn(R"({"template": "ObjectPoolerManager"})")->getComponent<ObjectPoolerManager>();
  engine::GameObject* effect = ObjectPoolerManager::ShowPooled(pools->effectDestroyPooler, {0, 0, 0});
  ASSERT_TRUE(effect && effect->activeSelf());
  gm().OnReplay();
  EXPECT_TRUE(bridge->isReplay);
  EXPECT_FALSE(effect->activeSelf()) << "pooled objects went back to their pools";
  frames(5);
  EXPECT_EQ(eng().scenes().activeScene().name(), "MainGame");
}

}  // namespace
}  // namespace level_test
