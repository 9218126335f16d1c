// The daily reward on a clock the test moves: one scripted player over days, restarts and
// midnight, and the weekly coin prize after the third week.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/prefs/prefs.h"
#include "menus/daily_reward/popup_daily_reward.h"
#include "support/engine_fixture.h"

namespace {

using namespace std::chrono;

// Builds the popup inactive, with ten reward cells that refer back to it by id; Open switches it
// on after the profile is loaded. Each cell's tick starts hidden, so a visible tick has to come
// from the popup.
std::string popupJson() {
  std::string cells;
  // Positions 0-5: days 1-6; 6, 7, 8: the day-7 cells of weeks 0, 1, 2+; 9: the bare number.
  for (int i = 0; i < 10; ++i)
    cells += engine::format(R"(,{{"name": "Cell{0}", "id": "cell{0}", "components": [{{"type": "RewardItem", "dailyReward": {{"ref": "popup"}},
        "dayIndex": {1}, "gTick": {{"ref": "cell{0}/Tick"}}, "txtDay": {{"ref": "cell{0}/Day"}}}}],
        "children": [{{"name": "Tick", "active": false}}, {{"name": "Day", "components": [{{"type": "Label"}}]}}]}})",
                            i, i < 6 ? i + 1 : 7);
  // Entries here open the rewardItems array, so the comma is left out before the first. The cells
  // themselves follow the Coins child and carry a leading comma each.
  std::string refs;
  for (int i = 0; i < 10; ++i) refs += engine::format(R"({0}{{"ref": "cell{1}"}})", i ? "," : "", i);
  return engine::format(R"({{"name": "Daily", "id": "popup", "active": false,
    "components": [{{"type": "PopupDailyReward", "btnBack": {{"ref": "back"}}, "btnClaim": {{"ref": "claim"}},
      "btnClaimByVideo": {{"ref": "video"}}, "btnSpecial": {{"ref": "s1"}}, "btnSpecial2": {{"ref": "s2"}},
      "btnSpecial3": {{"ref": "s3"}}, "btnSpecial4": {{"ref": "s4"}}, "txtCurrency": {{"ref": "coins"}},
      "rewardItems": [{0}]}}],
    "children": [
      {{"name": "Back", "id": "back", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Claim", "id": "claim", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Video", "id": "video", "components": [{{"type": "UniButton"}}]}},
      {{"name": "S1", "id": "s1", "components": [{{"type": "UniButton"}}]}},
      {{"name": "S2", "id": "s2", "components": [{{"type": "UniButton"}}]}},
      {{"name": "S3", "id": "s3", "components": [{{"type": "UniButton"}}]}},
      {{"name": "S4", "id": "s4", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Coins", "id": "coins", "components": [{{"type": "Label"}}]}}{1}]}})",
                        refs, cells);
}

class DailyRewardTest : public testing_support::EngineTest {
 public:
  // The Utils values are static and outlive a test, so they are put back to day 1 with nothing to
  // take. The fixed clock is in place before the DataController and popup exist, so nothing they
  // do can depend on the real date.
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    // 10:00 on 5 March 2024. The steps add to this: after two days and 13 h 50 min it is 23:50 on
    // 7 March, and 20 minutes more cross midnight.
    clock_ = std::make_shared<engine::FixedClock>(sys_days{2024y / March / 5} + 10h);
    eng().setClock(clock_);
    Utils::curDailyGift = 1;
    Utils::cantakegiftdaily = false;
    Utils::cantakegiftdailyOn.clear();
    dc_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    popup_ = spawn(popupJson())->getComponent<PopupDailyReward>();
    Open();
  }
  void TearDown() override {
    // Clears the static flag again so that a gift still on offer does not leak into the next test.
    Utils::cantakegiftdaily = false;
    EngineTest::TearDown();
  }
  void Open() {
    // Loading comes first because Initialized shows the gift from the loaded values. Anything a
    // test sets in Utils without saving it may be overwritten here.
    Utils::LoadGameData();
    popup_->gameObject().setActive(true);
    // The fourth callback receives the index of a prize hero and unlocks it in the controller's
    // list; at() throws on an index outside that list.
    popup_->Initialized(nullptr, nullptr, nullptr, [](int hero) { DataController::instance->savehero.at(hero).unlock = true; },
                        nullptr);
  }
  // The app ends and starts again: memory is lost, the profile is read back.
  void Restart() {
    // The old controller is destroyed at once, so two never exist together. Coins and day become
    // -1, values no step expects, so a field that is not read back from the profile fails the next
    // check. The popup object is kept and opened again.
    engine::destroyImmediate(*dc_);
    Utils::currentCoin = -1;
    Utils::curDailyGift = -1;
    Utils::cantakegiftdaily = false;
    dc_ = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    Open();
  }
  // The next frame, with the clock where the step put it.
  void Tick() { frames(1); }
  // Reads the button's own active flag, which stays meaningful even if a parent is hidden.
  bool shown(const engine::Ref<Forgeline::UniUI::UniButton>& b) const { return b->gameObject().activeSelf(); }

  std::shared_ptr<engine::FixedClock> clock_;
  engine::Ref<engine::GameObject> dc_;
  PopupDailyReward* popup_ = nullptr;
};

// One action and the state expected after it. Coins, day and week are running totals, not changes,
// so the steps depend on each other and their order matters.
struct Step {
  const char* what;
  std::function<void(DailyRewardTest&)> act;
  int coins, day, week;
  bool claimShown, videoShown;
};

TEST_F(DailyRewardTest, APlayerOverTwoWeeks) {
  // The popup is not reopened: it has to notice the new date by itself during the one frame that
  // follows the clock change.
  auto nextDay = [](DailyRewardTest& t) { t.clock_->advance(days(1)); t.Tick(); };
  auto claim = [](DailyRewardTest& t) { t.popup_->btnClaim->click(); };
  auto video = [](DailyRewardTest& t) { t.popup_->btnClaimByVideo->click(); };
  // Day n pays n times 100 coins and video triples it, so day 2 by video turns 100 into 100 + 3 *
  // 200 = 700. Day 7 pays a hero and no coins. The stored day moves on with the claim, not at
  // midnight, which is why a claimed day already shows the next number while both buttons are
  // hidden. Skipped days do not advance it.
  const std::vector<Step> steps{
      {"fresh profile offers day 1", [](DailyRewardTest&) {}, 0, 1, 0, true, true},
      {"claim day 1", claim, 100, 2, 0, false, false},
      {"same-day restart offers nothing", [](DailyRewardTest& t) { t.Restart(); }, 100, 2, 0, false, false},
      {"a second claim the same day pays nothing", [](DailyRewardTest& t) { t.popup_->OnClaimButtonPressed(); t.popup_->OnClaimByVideoButtonPressed(); },
       100, 2, 0, false, false},
      {"next day offers day 2", nextDay, 100, 2, 0, true, true},
      {"video pays day 2 three times", video, 700, 3, 0, false, false},
      {"next day, late evening", [](DailyRewardTest& t) { t.clock_->advance(days(1) + 13h + 50min); t.Tick(); }, 700, 3, 0, true, true},
      {"claim day 3 before midnight", claim, 1000, 4, 0, false, false},
      {"left open past midnight offers day 4", [](DailyRewardTest& t) { t.clock_->advance(20min); t.Tick(); }, 1000, 4, 0, true, true},
      {"claim day 4", claim, 1400, 5, 0, false, false},
      {"three days skipped offer the stored day", [](DailyRewardTest& t) { t.clock_->advance(days(3)); t.Tick(); }, 1400, 5, 0, true, true},
      {"claim day 5", claim, 1900, 6, 0, false, false},
      {"next day", nextDay, 1900, 6, 0, true, true},
      {"claim day 6", claim, 2500, 7, 0, false, false},
      {"restart the day of day 6", [](DailyRewardTest& t) { t.Restart(); }, 2500, 7, 0, false, false},
      {"the week's prize is not taken early", [](DailyRewardTest& t) { t.popup_->btnSpecial->click(); t.popup_->OnClaimButtonPressed(); }, 2500, 7, 0, false, false},
      {"next day offers day 7 without video", nextDay, 2500, 7, 0, true, false},
      {"claim day 7: hero 5, week 1", claim, 2500, 1, 1, false, false},
      {"restart the day of day 7", [](DailyRewardTest& t) { t.Restart(); }, 2500, 1, 1, false, false},
      {"day 7 is not claimed twice", [](DailyRewardTest& t) { t.popup_->btnSpecial2->click(); t.popup_->OnClaimButtonPressed(); }, 2500, 1, 1, false, false},
      {"next day offers day 1 of week 1", nextDay, 2500, 1, 1, true, true},
      {"a year and a day later", [](DailyRewardTest& t) { t.popup_->btnClaim->click(); t.clock_->advance(days(366)); t.Tick(); },
       2600, 2, 1, true, true},
  };
  for (const auto& s : steps) {
    s.act(*this);
    // Names the step in a failure message, since all steps share the same five checks.
    SCOPED_TRACE(s.what);
    EXPECT_EQ(Utils::currentCoin, s.coins);
    EXPECT_EQ(Utils::curDailyGift, s.day);
    EXPECT_EQ(Data::WeekNumber(), s.week);
    EXPECT_EQ(shown(popup_->btnClaim), s.claimShown);
    EXPECT_EQ(shown(popup_->btnClaimByVideo), s.videoShown);
  }
  EXPECT_TRUE(DataController::instance->savehero.at(5).unlock);
  // Replacing the controller drops the hero list in memory, so the hero can only come back from
  // what was saved.
  Restart();
  EXPECT_TRUE(DataController::instance->savehero.at(5).unlock) << "the prize was saved with its claim";
  // The player is in week 1, counted from 0, so the first cell is day 1 * 7 + 1 = 8 (天 means day)
  // and the day-7 cell reads 7 + 7 = 14, without the word.
  EXPECT_EQ(popup_->rewardItems[0]->txtDay->text(), "天 8");
  EXPECT_EQ(popup_->rewardItems[9]->txtDay->text(), "14");
}

TEST_F(DailyRewardTest, FromTheFourthWeekDaySevenPaysCoinsAndTheCycleStartsAgain) {
  // Weeks count from 0, so 3 is the fourth week, the first without a hero for day 7.
  Data::WeekNumber(3);
  Utils::curDailyGift = 7;
  // Saved before Open, which loads the profile and would otherwise bring back the old day.
  Utils::SaveDailyGift();
  Open();
  EXPECT_TRUE(popup_->btnSpecial4->gameObject().activeSelf());
  EXPECT_FALSE(popup_->btnSpecial3->gameObject().activeSelf());
  popup_->btnClaim->click();
  // The profile started with no coins, so the whole 1000 is the day-7 prize. The same claim takes
  // the day from 7 back to 1 and the week from 3 to 4.
  EXPECT_EQ(Utils::currentCoin, 1000);
  EXPECT_EQ(Utils::curDailyGift, 1);
  EXPECT_EQ(Data::WeekNumber(), 4);
  clock_->advance(days(1));
  frames(1);
  EXPECT_TRUE(shown(popup_->btnClaim));
  // The popup's own Day has to follow the stored one into the new cycle.
  EXPECT_EQ(popup_->Day, 1);
}

}  // namespace
