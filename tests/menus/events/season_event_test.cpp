// The seasonal events: the milestone and fill table (a zero milestone among the rows), the bar and
// its claim buttons after the opening animation, the claims of both events (each once, none
// before its milestone, kept across a restart), the shipped templates, the menu's event buttons,
// and the top-100 claim through its popup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "engine/core/strings.h"
#include "engine/prefs/prefs.h"
#include "menus/events/event_menu_buttons.h"
#include "menus/events/milestone_pulse.h"
#include "menus/events/popup_collect_top100.h"
#include "menus/events/popup_season_event.h"
#include "menus/game_popup.h"
#include "support/engine_fixture.h"

namespace {

using season_event::Fill;
using season_event::Segment;
using Values = std::array<int, season_event::kMilestones>;

// One expected result of the milestone arithmetic. The `previous` value matters only when the
// currency exceeds every milestone; otherwise the segment comes from the currency alone.
struct FillRow {
  const char* name;
  Values milestones;
  int currency;
  int previous;  // the milestone before this currency was counted
  int segment;
  float fill;
};

// gtest finds this by argument-dependent lookup, so a failing row prints its name instead of the
// raw bytes of the struct.
void PrintTo(const FillRow& r, std::ostream* os) { *os << r.name; }

class SegmentFill : public testing::TestWithParam<FillRow> {};

// The segment just computed is passed on to Fill, as the popup needs the two to agree. The
// finiteness check stands apart because it names a division by a zero milestone plainly when one
// happens.
TEST_P(SegmentFill, CurrentMilestoneAndBar) {
  const FillRow& r = GetParam();
  const int segment = Segment(r.milestones, r.currency, r.previous);
  EXPECT_EQ(segment, r.segment);
  const float fill = Fill(r.milestones, segment, r.currency);
  EXPECT_TRUE(std::isfinite(fill));
  EXPECT_NEAR(fill, r.fill, 1e-5f);
}

const Values kTens{10, 20, 30, 40, 50};
// Each of the five parts is worth 0.2 of the bar, and the segment is the first milestone not below
// the currency. For 15 that is index 1, so the fill is 0.2 + 15/20 * 0.2 = 0.35. For 60 no
// milestone qualifies, the previous index 2 stays, and the share is not capped at one part: 0.4 +
// 60/30 * 0.2 = 0.8. A zero milestone counts as a full part.
INSTANTIATE_TEST_SUITE_P(
    Events, SegmentFill,
    testing::Values(FillRow{"Nothing", kTens, 0, 0, 0, 0.f}, FillRow{"InsideTheFirstPart", kTens, 5, 0, 0, 0.1f},
                    FillRow{"ExactlyTheFirst", kTens, 10, 0, 0, 0.2f},
                    // The share of the part's own milestone, not of the distance from the one before.
                    FillRow{"FifteenOfTenToFifty", kTens, 15, 0, 1, 0.35f},
                    FillRow{"ExactlyTheThird", kTens, 30, 1, 2, 0.6f}, FillRow{"ExactlyTheLast", kTens, 50, 0, 4, 1.f},
                    FillRow{"AboveTheLastKeepsThePrevious", kTens, 60, 2, 2, 0.8f},
                    FillRow{"ZeroFirstMilestoneIsFull", {0, 20, 30, 40, 50}, 0, 0, 0, 0.2f},
                    FillRow{"ZeroMilestonesAboveEveryOne", {0, 0, 0, 0, 0}, 7, 4, 4, 1.f}),
    [](const testing::TestParamInfo<FillRow>& i) { return std::string(i.param.name); });

// Authored values are reported but not corrected: 10 after 20 stays 10. Missing entries repeat the
// last given value, so {0, 20, 10} becomes {0, 20, 10, 10, 10} with four reports, one for each of
// the two missing entries. A rising list of five gives none.
TEST(SeasonEventMilestones, AuthoredFaultsAreReportedByField) {
  std::vector<std::string> faults;
  EXPECT_EQ(season_event::Milestones({0, 20, 10}, &faults), (Values{0, 20, 10, 10, 10}));
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_EQ(faults[0], "eventValue[0] is 0: reached at once");
  EXPECT_EQ(faults[1], "eventValue[2] is 10, below the milestone before it");
  EXPECT_EQ(faults[2], "eventValue[3] is missing: 10 used");
  faults.clear();
  EXPECT_EQ(season_event::Milestones({50, 100, 200, 300, 500}, &faults), (Values{50, 100, 200, 300, 500}));
  EXPECT_TRUE(faults.empty());
}

// A popup of each event as its template lays it out: five markers (with their beat), claim
// buttons, cost labels, the bar.
std::string popupJson(const char* type, const char* currencyField, const std::string& milestones) {
  std::string children, markers, claims, costs, values;
  for (int i = 0; i < 5; ++i) {
    // The claim button starts inactive, so a test that sees it shown knows the popup switched it
    // on. Each piece begins with a comma because the children are appended after the Bar object in
    // the final template.
    children += engine::format(R"(,{{"name": "Marker{0}", "id": "m{0}", "components": [{{"type": "Image"}}, {{"type": "MilestonePulse"}}]}},
      {{"name": "Claim{0}", "id": "c{0}", "active": false, "components": [{{"type": "Image", "sprite": "ButtonGreen"}}, {{"type": "UniButton"}}]}},
      {{"name": "Cost{0}", "id": "k{0}", "children": [{{"name": "Text", "id": "t{0}", "components": [{{"type": "Label"}}]}}]}})",
                               i);
    // Unlike the children, the reference lists stand alone inside their brackets, so the first
    // entry must have no comma before it.
    const char* sep = i ? "," : "";
    markers += engine::format(R"({0}{{"ref": "m{1}"}})", sep, i);
    claims += engine::format(R"({0}{{"ref": "c{1}"}})", sep, i);
    costs += engine::format(R"({0}{{"ref": "k{1}"}})", sep, i);
    values += engine::format(R"({0}{{"ref": "t{1}"}})", sep, i);
  }
  // Doubled braces come out as single ones; only the numbered ones are filled in. The labels in
  // {5} serve both costEvent and progressValues, so both arrays point at the same five texts. The
  // milestones go in as raw JSON, which lets a test pass a short or odd list.
  return engine::format(R"({{"name": "{0}", "id": "popup", "components": [{{"type": "Canvas"}},
      {{"type": "{0}", "canvas": {{"ref": "popup"}}, "btnClose": {{"ref": "close"}}, "{1}": {{"ref": "currency"}},
        "costEvent": [{5}], "progressValues": [{5}], "progresImages": [{2}], "btnClaims": [{3}], "costLabels": [{4}],
        "eventValue": {6}, "progress": {{"ref": "bar"}}, "lockProgresSprite": "IconStarEmpty", "progresSprite": "IconStar",
        "lockClaimSprite": "ButtonGrey", "btnTop100": {{"ref": "rank"}}}}],
    "children": [{{"name": "Close", "id": "close", "components": [{{"type": "UniButton"}}]}},
                 {{"name": "Rank", "id": "rank", "components": [{{"type": "UniButton"}}]}},
                 {{"name": "Currency", "id": "currency", "components": [{{"type": "Label"}}]}},
                 {{"name": "Bar", "id": "bar", "components": [{{"type": "Image", "imageType": "Filled", "fillAmount": 0}}]}}{7}]}})",
                        type, currencyField, markers, claims, costs, values, milestones, children);
}

// Shared ground for both events: a data controller over a fresh profile, popups built from
// popupJson, and helpers that pick the event by a flag.
class SeasonEventTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    // The chosen skins are static and outlive a test. Starting from 0 means that a later non-zero
    // value can only come from a claim made in the test itself.
    DataParam::currentHero = 0;
    DataParam::currentPrincess = 0;
    data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
  }
  void TearDown() override {
    // The menu button test installs its own Config, which is static too; it is taken out here so
    // that the next test does not see its debug flag.
    ResourceAsset<Config>::Install(nullptr);
    EngineTest::TearDown();
  }
  // The currency stored at this moment is the number the popup first shows, so a test that wants
  // the bar to run from one value to another sets the first before calling this.
  PopupSeasonEvent& Make(bool valentine, const std::string& milestones = "[10, 20, 30, 40, 50]") {
    auto made = valentine ? spawn(popupJson("PopupValentine", "txtCurrentLetter", milestones))
                          : spawn(popupJson("PopupLunaNewYear", "txtCurrentLuckyMoney", milestones));
    return *made->getComponent<PopupSeasonEvent>();
  }
  // Opens the popup and lets the bar's half-second animation end.
  void Open(PopupSeasonEvent& p) {
    p.Initialized([this] { ++closed_; });
    frames(45);
  }
  // The Valentine counter is stored as chocolate although its popup labels it "Love Letter".
  static void SetCurrency(bool valentine, int n) {
    if (valentine)
      Data::CurrentChocolate(n);
    else
      Data::CurrentLuckyMoney(n);
  }
  static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }
  // The pulse component sits on every marker; whether it beats is told by its enabled flag, not by
  // its presence.
  static bool Beats(PopupSeasonEvent& p, int i) {
    return p.progresImages[i]->gameObject().getComponent<MilestonePulse>()->enabled();
  }
  // A restart: the data controller made again from the profile.
  void Restart() {
    engine::destroyImmediate(*data_);
    data_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
  }

  engine::Ref<engine::GameObject> data_;
  // How many times the close action given by Open has run.
  int closed_ = 0;
};

TEST_F(SeasonEventTest, OpeningFillsTheBarAndOffersTheReachedPrizes) {
  Data::CurrentChocolate(15);
  auto& p = Make(true);
  Data::CurrentChocolate(25);  // letters won since the popup was made: the bar animates up to them
  p.Initialized(nullptr);
  // Before any frame passes the popup still shows the count from when it was made, not the 25
  // already stored.
  EXPECT_EQ(p.CurrentShown(), 15);
  EXPECT_EQ(p.txtCurrency->text(), "Love Letter: 15");
  frames(45);
  EXPECT_EQ(p.CurrentShown(), 25);
  EXPECT_EQ(p.txtCurrency->text(), "Love Letter: 25");
  EXPECT_EQ(p.Segment(), 2);
  // 25 lies in the third part, whose milestone is 30: two full parts give 0.4, and 25/30 of 0.2
  // brings the bar to about 0.567.
  EXPECT_NEAR(p.progress->getFillAmount(), 25.f / 30.f * 0.2f + 0.4f, 1e-5f);
  for (int i = 0; i < 5; ++i) {
    // With 25 the milestones 10 and 20 are reached. Each marker shows either its claim button or
    // its cost label, never both, and the beat belongs to the next goal, index 2.
    const bool reached = i < 2;
    EXPECT_EQ(Shown(p.btnClaims[i].get()), reached) << i;
    EXPECT_EQ(p.costLabels[i]->activeSelf(), !reached) << i;
    EXPECT_EQ(p.progresImages[i]->getSprite().key, reached ? "IconStar" : "IconStarEmpty") << i;
    EXPECT_EQ(Beats(p, i), i == 2) << i;
    EXPECT_EQ(p.costEvent[i]->text(), engine::format("{0}", (i + 1) * 10));
  }
  p.btnClose->click();
  EXPECT_EQ(closed_, 0) << "no close action was given";
}

// 45 first puts the segment at 4. At 80 no milestone is left to aim for, so the segment from the
// earlier opening is carried over and the last marker keeps beating while all five prizes are
// offered.
TEST_F(SeasonEventTest, AboveTheLastMilestoneTheMarkersKeepTheirBeat) {
  Data::CurrentLuckyMoney(45);
  auto& p = Make(false);
  Open(p);
  ASSERT_EQ(p.Segment(), 4);
  Data::CurrentLuckyMoney(80);
  Open(p);
  EXPECT_EQ(p.Segment(), 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Beats(p, i), i == 4) << i;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Shown(p.btnClaims[i].get())) << i;
  EXPECT_EQ(p.txtCurrency->text(), "Lucky Money: 80");
}

TEST_F(SeasonEventTest, AZeroMilestoneIsReportedAndReachedWithoutDividing) {
  // The capture must be in place before the popup is made, so that a report during its creation is
  // counted. The exact count of 1 also shows that opening does not repeat it.
  testing_support::LogCapture log;
  Data::CurrentChocolate(0);
  auto& p = Make(true, "[0, 20, 30]");
  Open(p);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "PopupValentine (Valentine event): eventValue[0] is 0"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "eventValue[3] is missing"), 1);
  EXPECT_TRUE(std::isfinite(p.progress->getFillAmount()));
  // Zero currency against a zero milestone fills the whole first part, 0.2, and offers the first
  // prize; the second still needs 20.
  EXPECT_NEAR(p.progress->getFillAmount(), 0.2f, 1e-5f);
  EXPECT_TRUE(Shown(p.btnClaims[0].get()));
  EXPECT_FALSE(Shown(p.btnClaims[1].get()));
}

// The milestone is a zero-based index, and the skin is an index into the hero or the princess
// list, as `hero` says.
struct ClaimRow {
  const char* name;
  bool valentine;
  int milestone;
  int skin;
  bool hero;
};

void PrintTo(const ClaimRow& r, std::ostream* os) { *os << r.name; }

class SeasonEventClaim : public SeasonEventTest, public testing::WithParamInterface<ClaimRow> {};

TEST_P(SeasonEventClaim, EachReachedPrizeOnceAndKeptAcrossARestart) {
  const ClaimRow& r = GetParam();
  const auto& event = r.valentine ? SeasonEvent::Valentine() : SeasonEvent::LunarNewYear();
  // Both lambdas read the current state on each call. That is needed because Restart replaces the
  // controller, and anything fetched earlier would describe the old one.
  auto list = [&] { return r.hero ? DataController::instance->savehero : DataController::instance->savePrincess; };
  auto chosen = [&] { return r.hero ? DataParam::currentHero : DataParam::currentPrincess; };
  // With the default list, index 2 stands for 30, so the first attempt is made with 29.
  const int milestone = (r.milestone + 1) * 10;
  SetCurrency(r.valentine, milestone - 1);
  auto& p = Make(r.valentine);
  Open(p);
  // The handler is called directly because the button is still hidden; the check of the milestone
  // must therefore sit in the handler too.
  p.OnClaimButtonPressed(r.milestone);
  EXPECT_FALSE(list()[r.skin].unlock) << "not before its milestone";
  EXPECT_FALSE(event.claimed(r.milestone));

  SetCurrency(r.valentine, milestone);
  // Reopening the same popup picks up the one missing unit of currency and brings the button out,
  // and from here the claim goes through a real click.
  Open(p);
  ASSERT_TRUE(Shown(p.btnClaims[r.milestone].get()));
  p.btnClaims[r.milestone]->click();
  EXPECT_TRUE(event.claimed(r.milestone));
  EXPECT_EQ(chosen(), r.skin);
  EXPECT_FALSE(Shown(p.btnClaims[r.milestone].get()));

  // The prize and its flag survive a restart together, and the prize is not paid again.
  Restart();
  EXPECT_TRUE(list()[r.skin].unlock);
  EXPECT_TRUE(event.claimed(r.milestone));
  (r.hero ? DataParam::currentHero : DataParam::currentPrincess) = 0;
  // The choice was just set back to 0, so a second payment would show as the skin's index turning
  // up again. The handler is again called directly, past the disabled button.
  Open(p);
  auto& claim = *p.btnClaims[r.milestone];
  EXPECT_FALSE(claim.interactable()) << "a claimed prize's button is spent";
  EXPECT_EQ(claim.gameObject().getComponent<engine::Image>()->getSprite().key, "ButtonGrey");
  p.OnClaimButtonPressed(r.milestone);
  EXPECT_EQ(chosen(), 0);
}

// The rows mix both events and both skin lists, so a prize written to the wrong list or under the
// wrong event's flag fails. ValentineHero2, for instance, needs 30 and gives hero 40.
INSTANTIATE_TEST_SUITE_P(Events, SeasonEventClaim,
                         testing::Values(ClaimRow{"ValentineHero0", true, 0, 38, true},
                                         ClaimRow{"ValentineHero2", true, 2, 40, true},
                                         ClaimRow{"ValentinePrincess3", true, 3, 11, false},
                                         ClaimRow{"ValentinePrincess4", true, 4, 12, false},
                                         ClaimRow{"LunarHero1", false, 1, 32, true},
                                         ClaimRow{"LunarPrincess3", false, 3, 7, false},
                                         ClaimRow{"LunarPrincess4", false, 4, 8, false}),
                         [](const testing::TestParamInfo<ClaimRow>& i) { return std::string(i.param.name); });

TEST_F(SeasonEventTest, AnIndexOutsideTheMilestonesOrAnOwnedSkinPaysNothing) {
  Data::CurrentChocolate(500);
  auto& p = Make(true);
  Open(p);
  // Hero 39 is the prize at index 1. It is unlocked after the popup has opened, so ownership has
  // to be looked up at the press, not remembered from the opening.
  DataController::instance->savehero[39].unlock = true;
  // 500 passes every milestone, so only the index bounds and the ownership can refuse these. -1
  // and 5 lie just outside the range 0 to 4.
  for (int index : {-1, 5, 1}) p.OnClaimButtonPressed(index);
  EXPECT_FALSE(Data::GetStatusRewardValentine(1)) << "the skin was owned already";
  EXPECT_EQ(DataParam::currentHero, 0);
}

// --- The shipped templates, opened through the popup manager ---
class EventScreensTest : public SeasonEventTest {
 protected:
  void SetUp() override {
    SeasonEventTest::SetUp();
    auto root = spawn(R"({"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GamePopup", "canvas": {"ref": "popups"}, "popupValentinePrefab": "PopupValentine",
         "popupLunaNewYearPrefab": "PopupLunaNewYear", "popupValentineTop100Prefab": "PopupValentineTop100",
         "popupLunarNewYearTop100Prefab": "PopupLunarNewYearTop100"}]})");
    popups_ = root->getComponent<GamePopup>();
  }
  GamePopup* popups_ = nullptr;
};

TEST_F(EventScreensTest, BothEventTemplatesOpenWithEveryPart) {
  testing_support::LogCapture log;
  int backs = 0;
  // The order counts: the popup opened second lies on top, which the sorting order of 20 and the
  // closing steps below rely on.
  popups_->ShowPopupValentine([&] { ++backs; });
  popups_->ShowPopupLunaNewYear(nullptr);
  frames(45);
  for (auto* handler : {popups_->popupValentineHandler.get(), popups_->popupLunaNewYearHandler.get()}) {
    auto* p = dynamic_cast<PopupSeasonEvent*>(handler);
    ASSERT_NE(p, nullptr);
    // No milestones are passed in here, so these numbers come from the shipped templates, and the
    // absence of warnings later confirms that they rise and are complete.
    EXPECT_EQ(p->Milestones(), (Values{50, 100, 200, 300, 500}));
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(p->btnClaims[i] && p->costLabels[i] && p->progresImages[i] && p->costEvent[i] && p->progressValues[i]);
      EXPECT_TRUE(p->progresImages[i]->gameObject().getComponent<MilestonePulse>());
    }
    EXPECT_TRUE(p->btnClose && p->btnTop100 && p->progress && p->txtCurrency);
    EXPECT_FALSE(p->btnDebugTop100->gameObject().activeSelf()) << "the top-100 shortcut is for debug builds";
  }
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "eventValue"), 0);
  EXPECT_EQ(dynamic_cast<PopupSeasonEvent&>(*popups_->popupLunaNewYearHandler).Canvas()->sortingOrder, 20);
  // Close on the lower popup closes the top one (the Lunar New Year), then runs the Valentine's back.
  dynamic_cast<PopupSeasonEvent&>(*popups_->popupValentineHandler).btnClose->click();
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(popups_->popupLunaNewYearHandler->ThisGameObject().activeSelf());
}

TEST_F(EventScreensTest, TopHundredPrizeIsClaimedThroughItsPopupAndKept) {
  // Each row holds functions rather than values, because the handler is filled in only by showing
  // the popup and the flag changes only with the claim.
  struct Row {
    std::function<void()> show;
    std::function<GamePopup::Handler()> handler;
    std::function<bool()> flag;
    int princess;
  };
  GamePopup& popups = *popups_;
  const std::vector<Row> rows{{[&] { popups.ShowCollectTop100Valentine(); }, [&] { return popups.popupValentineTop100Handler; },
                               [] { return Data::RewardTop100Valentine(); }, 13},
                              {[&] { popups.ShowCollectTop100LunarNewYear(); }, [&] { return popups.popupLunaNewYearTop100Handler; },
                               [] { return Data::RewardTop100LunaNewYear(); }, 9}};
  for (const Row& r : rows) {
    r.show();
    auto handler = r.handler();
    auto& popup = dynamic_cast<PopupCollectTop100&>(*handler);
    ASSERT_TRUE(popup.ThisGameObject().activeSelf());
    popup.btnClaim->click();
    EXPECT_FALSE(popup.ThisGameObject().activeSelf());
    EXPECT_TRUE(r.flag());
    EXPECT_EQ(DataParam::currentPrincess, r.princess);
    // The restart also leaves the second row running on a controller reloaded from the profile,
    // with the first prize already in it.
    Restart();
    EXPECT_TRUE(DataController::instance->savePrincess[r.princess].unlock) << r.princess;
  }
}

TEST_F(SeasonEventTest, MenuEventButtonsShowOnlyInADebugBuild) {
  for (bool debug : {false, true}) {
    // The Config is copied before the flag is changed, so the shared one stays as it was, and it
    // is installed before the menu is made.
    auto c = std::make_shared<Config>(Config::Get());
    c->isDebug = debug;
    ResourceAsset<Config>::Install(c);
    auto menu = spawn(R"({"name": "Events", "active": false, "components": [{"type": "EventMenuButtons",
        "btnValentine": {"ref": "v"}, "btnLunarNewYear": {"ref": "l"}}],
      "children": [{"name": "V", "id": "v", "components": [{"type": "UniButton"}]},
                   {"name": "L", "id": "l", "components": [{"type": "UniButton"}]}]})");
    // The buttons are checked right after activation with no frame in between, so their visibility
    // has to be settled by the activation itself. The menu is destroyed after each pass, and the
    // next one starts anew with the other flag.
    menu->setActive(true);
    auto* buttons = menu->getComponent<EventMenuButtons>();
    EXPECT_EQ(buttons->btnValentine->gameObject().activeSelf(), debug);
    EXPECT_EQ(buttons->btnLunarNewYear->gameObject().activeSelf(), debug);
    engine::destroyImmediate(*menu);
  }
}

}  // namespace
