// The ranking screens against the loopback backend over real HTTP: display-name splits, paging
// through rankings of 95, 100 and 150 entries, the own rank past the first batch, the country tab
// with and without its fetch, row colours and names shown as typed, repeated and late replies,
// failed requests, the event rankings and the menu's leaderboard button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/backend/playfab_helper.h"
#include "app/profile/data.h"
#include "engine/render/text_markup.h"
#include "engine/ui/image.h"
#include "menus/game_popup.h"
#include "menus/leaderboard/popup_leaderboard.h"
#include "menus/leaderboard/popup_rank_event.h"
#include "menus/menu_controller.h"
#include "tests/app/backend_fixture.h"

using velgard::backend::Fault;

namespace {

constexpr const char* kStat = "VELGARD_LB";

// `prefix` followed by one to four digits: an empty display name's made-up name.
bool madeUp(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string digits = name.substr(prefix.size());
  return !digits.empty() && digits.size() <= 4 && digits.find_first_not_of("0123456789") == std::string::npos;
}

// --- Split ---
struct SplitRow {
  const char* name;
  std::string displayName;
  std::string emptyName;
  std::string wantName;
  bool madeUpName;  // wantName followed by a random number
  std::string wantCode;
};

class SplitTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitTest, NameAndCountry) {
  const auto& r = GetParam();
  auto [name, code] = RankingPopup::Split(r.displayName, r.emptyName);
  if (r.madeUpName)
    EXPECT_TRUE(madeUp(name, r.wantName)) << name;
  else
    EXPECT_EQ(name, r.wantName);
  EXPECT_EQ(code, r.wantCode);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayNames, SplitTest,
    testing::Values(SplitRow{"NameAndCountry", "Mia_VN", "空的", "Mia", false, "VN"},
                    SplitRow{"NoCountryIsUS", "Mia", "空的", "Mia", false, "US"},
                    SplitRow{"EmptyIsAMadeUpName", "", "空的", "空的", true, "US"},
                    SplitRow{"EmptyOnAnEventRanking", "", "Empty", "Empty", true, "US"},
                    SplitRow{"PiecesAfterTheSecondIgnored", "a_b_VN", "空的", "a", false, "b"},
                    SplitRow{"TrailingSeparatorGivesNoCode", "Mia_", "空的", "Mia", false, ""},
                    SplitRow{"ChineseName", "小明_CN", "空的", "小明", false, "CN"}),
    [](const testing::TestParamInfo<SplitRow>& i) { return std::string(i.param.name); });

// --- The screens over the loopback backend ---
class LeaderboardTest : public app_test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    Data::UserName("Ann");
    Data::UserCountryCode("VN");
    spawn(R"({"name": "Services", "children": [
      {"name": "Backend", "components": [{"type": "PlayfabHelper", "dontDestroy": true}]},
      {"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GamePopup", "canvas": {"ref": "popups"}, "popupLeaderboardPrefab": "PopupLeaderboard",
         "popupRankLunarNewYearPrefab": "PopupRankLunarNewYear", "popupRankValentinePrefab": "PopupRankValentine"}]}]})");
    ASSERT_TRUE(pumpUntil([] { return PlayfabHelper::Instance()->CompletedRun; }));
    ASSERT_TRUE(PlayfabHelper::Instance()->StatusLogin);
    ASSERT_TRUE(pumpUntil([] { return !Data::PlayerId().empty(); }));
    me_ = Data::PlayerId();
    // The login registers the stored name with the country as the display name.
    ASSERT_TRUE(pumpUntil([&] { return server_.accountByPlayFabId(me_)->displayName == "Ann_VN"; }));
  }

  GamePopup& popups() { return *GamePopup::Instance(); }
  PopupLeaderboard& open() {
    popups().ShowLeaderboard();
    auto* p = dynamic_cast<PopupLeaderboard*>(popups().popupLeaderboardHandler.get());
    EXPECT_TRUE(p);
    return *p;
  }
  static bool shown(const engine::Ref<engine::Label>& l) { return l && l->gameObject().activeInHierarchy(); }
  template <class B>
  static bool shown(const engine::Ref<B>& b) {
    return b && b->gameObject().activeInHierarchy();
  }
  // An answer is on screen: the indicator is gone and the rows or a message show.
  bool settled(RankingPopup& p) {
    return pumpUntil([&] {
      return !p.fetchObj->activeSelf() && (p.leaderboardContentObj->activeSelf() || p.txtWarning->gameObject().activeSelf());
    });
  }
  struct Row {
    std::string rank, name, level;
  };
  static std::vector<Row> rows(RankingPopup& p) {
    std::vector<Row> out;
    if (!p.leaderboardContentObj->activeSelf()) return out;
    for (auto& r : p.datas)
      if (r->gameObject().activeSelf()) out.push_back({r->rank->text(), r->userName->text(), r->userLevel->text()});
    return out;
  }
  int requests() const { return server_.calls("GetLeaderboard"); }
  void next(RankingPopup& p, int times = 1) {
    for (int i = 0; i < times; ++i) p.btnNextPage->click();
  }
  // A ranking of `n` other players named P<rank>_<code>.
  void rank(int n, const std::function<std::string(int)>& code = [](int) { return "US"; }) {
    server_.addRanking(kStat, n, [&](int i) { return "P" + std::to_string(i + 1) + "_" + code(i); });
  }

  std::string me_;
};

// Page 10 of 95 shows five rows; Next asks once for more and, with nothing more, shows the end of
// the list on page 11 with Back only. A ranking of 150 shows its 101st entry there instead.
struct PagingRow {
  const char* name;
  int entries;
  std::size_t rowsOnPage10;
  bool moreOnPage11;
};

class LeaderboardPaging : public LeaderboardTest, public testing::WithParamInterface<PagingRow> {};

TEST_P(LeaderboardPaging, TenRowsAPageAndOneRequestPerHundred) {
  const auto& c = GetParam();
  rank(c.entries);
  auto& p = open();
  ASSERT_TRUE(settled(p));
  EXPECT_EQ(rows(p).size(), 10u);
  EXPECT_EQ(rows(p)[0].rank, "1");
  EXPECT_EQ(rows(p)[0].level, "Lv " + std::to_string(10 * c.entries));
  EXPECT_FALSE(shown(p.btnBackPage));
  next(p, 9);
  EXPECT_EQ(p.txtCurrentPage->text(), "页: 10");
  EXPECT_EQ(rows(p).size(), c.rowsOnPage10);
  EXPECT_EQ(requests(), 1) << "the first hundred are loaded once";
  EXPECT_TRUE(shown(p.btnNextPage)) << "the last loaded page asks for more";

  next(p);
  ASSERT_TRUE(pumpUntil([&] { return p.IsFetchDone() && !p.fetchObj->activeSelf(); }));
  EXPECT_EQ(requests(), 2);
  EXPECT_EQ(p.txtCurrentPage->text(), "页: 11");
  EXPECT_TRUE(shown(p.btnBackPage));
  if (c.moreOnPage11) {
    ASSERT_EQ(rows(p).size(), 10u);
    EXPECT_EQ(rows(p)[0].rank, "101");
    EXPECT_TRUE(shown(p.btnNextPage));
    EXPECT_FALSE(shown(p.txtWarning));
  } else {
    EXPECT_FALSE(shown(p.btnNextPage));
    EXPECT_TRUE(shown(p.txtWarning));
    EXPECT_EQ(p.txtWarning->text(), RankingPopup::kEndOfList);
    EXPECT_EQ(p.GlobalPlayers().size(), static_cast<std::size_t>(c.entries));
  }
}

INSTANTIATE_TEST_SUITE_P(Rankings, LeaderboardPaging,
                         testing::Values(PagingRow{"NinetyFive", 95, 5, false}, PagingRow{"Hundred", 100, 10, false},
                                         PagingRow{"HundredFifty", 150, 10, true}),
                         [](const testing::TestParamInfo<PagingRow>& i) { return std::string(i.param.name); });

TEST_F(LeaderboardTest, OwnRankPastTheFirstHundredShowsOnceItsBatchIsLoaded) {
  rank(200);
  server_.setStatistic(me_, kStat, 515);  // between ranks 149 (520) and 150 (510): the 150th place
  auto& p = open();
  ASSERT_TRUE(settled(p));
  EXPECT_EQ(p.txtName->text(), "Ann");
  EXPECT_EQ(p.txtRank->text(), "全球排名: 100+");
  next(p, 10);
  ASSERT_TRUE(pumpUntil([&] { return p.IsFetchDone() && !p.fetchObj->activeSelf(); }));
  EXPECT_EQ(p.txtRank->text(), "全球排名: 150");
}

TEST_F(LeaderboardTest, EmptyRankingShowsTheEndOfTheListWithoutRowsOrPageButtons) {
  auto& p = open();
  ASSERT_TRUE(settled(p));
  EXPECT_TRUE(rows(p).empty());
  EXPECT_EQ(p.txtWarning->text(), RankingPopup::kEndOfList);
  EXPECT_FALSE(shown(p.btnNextPage));
  EXPECT_FALSE(shown(p.btnBackPage));
}

// Twelve of the country among the first hundred (the player the eighth): no fetch, two pages, the
// rows with their world ranks and the own rank within the country.
TEST_F(LeaderboardTest, CountryTabWithEnoughPlayersPagesTheLoadedOnes) {
  rank(120, [](int i) { return i % 8 == 0 && i <= 80 ? "VN" : "US"; });
  server_.setStatistic(me_, kStat, 10 * (120 - 50) + 5);  // just above rank 51: position 50
  auto& p = open();
  ASSERT_TRUE(settled(p));
  EXPECT_TRUE(p.btnCountry->interactable());
  p.btnCountry->click();
  ASSERT_TRUE(settled(p));
  EXPECT_FALSE(p.IsWorldTab());
  EXPECT_EQ(requests(), 1) << "enough of the country was loaded";
  ASSERT_EQ(p.CountryPlayers().size(), 12u);
  auto page1 = rows(p);
  ASSERT_EQ(page1.size(), 10u);
  EXPECT_EQ(page1[0].rank, "1");
  EXPECT_EQ(page1[1].rank, "9");
  EXPECT_EQ(page1[7].rank, "51");
  EXPECT_EQ(page1[7].name, "Ann");
  EXPECT_EQ(p.txtRank->text(), "国家排名: 8");
  EXPECT_TRUE(shown(p.btnNextPage));
  next(p);
  EXPECT_EQ(rows(p).size(), 2u);
  EXPECT_EQ(p.txtCurrentPage->text(), "页: 2");
  EXPECT_FALSE(shown(p.btnNextPage));
  p.btnWorld->click();
  EXPECT_TRUE(p.IsWorldTab());
  EXPECT_EQ(rows(p)[0].rank, "1");
  EXPECT_EQ(p.txtCurrentPage->text(), "页: 1");
  EXPECT_EQ(requests(), 1) << "the world tab shows the loaded list again";
}

// Three of the country in a ranking of 250: batches from 100 and 200, then an empty third ends
// the fetch; every match among the 250 shows.
TEST_F(LeaderboardTest, CountryTabFetchesFurtherBatchesUntilTheRankingEnds) {
  rank(250, [](int i) { return i == 5 || i == 120 || i == 230 ? "VN" : "GB"; });
  auto& p = open();
  ASSERT_TRUE(settled(p));
  p.btnCountry->click();
  EXPECT_FALSE(p.btnWorld->interactable()) << "while the country tab is prepared";
  ASSERT_TRUE(pumpUntil([&] { return p.IsFetchCountryDone() && p.leaderboardContentObj->activeSelf(); }));
  EXPECT_EQ(requests(), 4);
  EXPECT_EQ(p.GlobalPlayers().size(), 250u);
  auto r = rows(p);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].rank, "6");
  EXPECT_EQ(r[1].rank, "121");
  EXPECT_EQ(r[2].rank, "231");
  EXPECT_EQ(p.txtRank->text(), "国家排名: 100+");
  EXPECT_TRUE(p.btnWorld->interactable());
}

TEST_F(LeaderboardTest, CountryWithNobodyKeepsItsMessageReadable) {
  rank(30, [](int) { return "GB"; });
  auto& p = open();
  ASSERT_TRUE(settled(p));
  p.btnCountry->click();
  ASSERT_TRUE(pumpUntil([&] { return p.IsFetchCountryDone() && shown(p.txtWarning); }));
  frames(3);
  EXPECT_TRUE(shown(p.txtWarning)) << "the per-frame rule leaves it: no rows show over it";
  EXPECT_EQ(p.txtWarning->text(), PopupLeaderboard::kNotEnoughData);
  EXPECT_FALSE(p.fetchObj->activeSelf());
}

// Ranks 1 to 3 in their colours, the row carrying the stored name in colour 4 (whoever it is),
// everybody else colour 3; the crown on rank 1 only; names never read as markup; a code without a
// flag shows the first one.
TEST_F(LeaderboardTest, RowColoursAndNamesAsTyped) {
  server_.addRanking(kStat, 8, [](int i) {
    if (i == 5) return std::string("Ann_GB");
    if (i == 6) return std::string("<color=red>Eve</color>_US");
    if (i == 7) return std::string("Zed_XX");
    return "P" + std::to_string(i + 1) + "_US";
  });
  auto& p = open();
  ASSERT_TRUE(settled(p));
  struct Want {
    std::size_t row;
    std::size_t colour;
    bool crown;
  };
  for (Want w : {Want{0, 0, true}, Want{1, 1, false}, Want{2, 2, false}, Want{3, 3, false}, Want{5, 4, false},
                 Want{6, 3, false}}) {
    auto& row = *p.datas[w.row];
    EXPECT_EQ(row.itemImg->getColor(), p.fiveColors[w.colour]) << "row " << w.row;
    EXPECT_EQ(row.effect->activeSelf(), w.crown) << "row " << w.row;
    EXPECT_TRUE(row.countryIcon->gameObject().activeSelf());
  }
  EXPECT_EQ(p.datas[5]->countryIcon->getSprite().key, "flags/GB");
  EXPECT_EQ(p.datas[7]->countryIcon->getSprite().key, "flags/IN") << "an unknown code shows the table's first flag";
  auto& eve = *p.datas[6]->userName;
  EXPECT_EQ(eve.text(), "<color=red>Eve</color>");
  auto spans = engine::parseRichText(eve.text(), eve.richText);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "<color=red>Eve</color>");
  EXPECT_FALSE(spans[0].hasColor);
}

// The same rows delivered again, or overlapping ones, are not appended twice; a second Next while
// a batch is out asks for nothing more.
TEST_F(LeaderboardTest, RepeatedRepliesAppendNothingTwice) {
  rank(150);
  auto& p = open();
  ASSERT_TRUE(settled(p));
  std::vector<PlayerLeaderboardEntry> from50, from100;
  PlayfabHelper::Instance()->RequestLeaderboard(kStat, [&](const auto& r) { from50 = r; }, nullptr, 50, 100);
  PlayfabHelper::Instance()->RequestLeaderboard(kStat, [&](const auto& r) { from100 = r; }, nullptr, 100, 100);
  ASSERT_TRUE(pumpUntil([&] { return !from50.empty() && !from100.empty(); }));
  p.CallbackGetNextDataLeaderBoard(from100);
  p.CallbackGetNextDataLeaderBoard(from100);
  p.CallbackGetNextDataLeaderBoard(from50);
  ASSERT_EQ(p.GlobalPlayers().size(), 150u);
  for (std::size_t i = 0; i < 150; ++i) ASSERT_EQ(p.GlobalPlayers()[i].Position, static_cast<int>(i));
  EXPECT_EQ(p.PageCount(), 15);

  popups().Hide();
  auto& q = open();
  ASSERT_TRUE(settled(q));
  EXPECT_EQ(q.GlobalPlayers().size(), 100u) << "an opening reads the first hundred afresh";
  const int before = requests();
  next(q, 9);
  server_.setFault(Fault::Stall);
  next(q);
  ASSERT_TRUE(pumpUntil([&] { return requests() == before + 1; }));
  next(q, 2);
  server_.setFault(Fault::None);
  ASSERT_TRUE(pumpUntil([&] { return q.IsFetchDone() && !q.fetchObj->activeSelf(); }));
  EXPECT_EQ(requests(), before + 1);
  EXPECT_EQ(q.GlobalPlayers().size(), 150u);
  EXPECT_EQ(q.txtCurrentPage->text(), "页: 11");
}

// A reply that comes back after the screen closed changes nothing on it; the next opening loads.
TEST_F(LeaderboardTest, AReplyAfterClosingIsDropped) {
  rank(30);
  server_.setFault(Fault::Stall);
  auto& p = open();
  ASSERT_TRUE(pumpUntil([&] { return requests() == 1; }));
  p.btnBack->click();
  EXPECT_FALSE(p.gameObject().activeSelf());
  server_.setFault(Fault::None);
  bool probed = false;
  PlayfabHelper::Instance()->RequestLeaderboard(kStat, [&](const auto&) { probed = true; }, nullptr, 0, 1);
  ASSERT_TRUE(pumpUntil([&] { return probed; }));
  frames(10);
  EXPECT_TRUE(p.GlobalPlayers().empty());
  EXPECT_FALSE(p.leaderboardContentObj->activeSelf());
  EXPECT_FALSE(p.btnCountry->interactable());

  auto& again = open();
  ASSERT_TRUE(settled(again));
  EXPECT_EQ(again.GlobalPlayers().size(), 30u);
  EXPECT_EQ(rows(again).size(), 10u);
}

// A failed request ends the indicator with a message; a failed further batch keeps the page, and
// Next asks again.
TEST_F(LeaderboardTest, AFailedRequestEndsTheIndicatorWithAMessage) {
  rank(150);
  server_.setFault(Fault::ServerError);
  auto& p = open();
  ASSERT_TRUE(settled(p));
  EXPECT_EQ(p.txtWarning->text(), RankingPopup::kLoadFailed);
  frames(5);
  EXPECT_FALSE(p.fetchObj->activeSelf()) << "the indicator does not come back";
  EXPECT_TRUE(shown(p.txtWarning));

  popups().Hide();
  server_.setFault(Fault::None);
  auto& q = open();
  ASSERT_TRUE(settled(q));
  next(q, 9);
  server_.setFault(Fault::ServerError);
  next(q);
  ASSERT_TRUE(pumpUntil([&] { return q.IsFetchDone() && shown(q.txtWarning); }));
  EXPECT_EQ(q.txtWarning->text(), RankingPopup::kLoadFailed);
  EXPECT_EQ(q.CurrentPage(), 9);
  EXPECT_TRUE(shown(q.btnNextPage));
  server_.setFault(Fault::None);
  next(q);
  ASSERT_TRUE(pumpUntil([&] { return q.IsFetchDone() && q.leaderboardContentObj->activeSelf(); }));
  EXPECT_EQ(rows(q)[0].rank, "101");
}

// The event rankings: the world view on their own statistic with their own texts.
struct EventRow {
  const char* name;
  const char* statistic;
  void (GamePopup::*show)();
  GamePopup::Handler GamePopup::*handler;
  const char* page;
  const char* rankNone;
  const char* emptyName;
};

class EventRanking : public LeaderboardTest, public testing::WithParamInterface<EventRow> {};

TEST_P(EventRanking, WorldViewOfTheEventStatistic) {
  const auto& c = GetParam();
  server_.addRanking(c.statistic, 3, [](int i) { return i == 1 ? std::string() : "P" + std::to_string(i + 1) + "_JP"; });
  (popups().*c.show)();
  auto* p = dynamic_cast<RankingPopup*>((popups().*c.handler).get());
  ASSERT_TRUE(p);
  ASSERT_TRUE(settled(*p));
  auto r = rows(*p);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].level, "30");
  EXPECT_TRUE(madeUp(r[1].name, c.emptyName)) << r[1].name;
  EXPECT_EQ(p->datas[1]->countryIcon->getSprite().key, "flags/US");
  EXPECT_EQ(p->txtCurrentPage->text(), c.page);
  EXPECT_EQ(p->txtRank->text(), c.rankNone);
  EXPECT_TRUE(shown(p->btnNextPage));
  p->btnNextPage->click();
  ASSERT_TRUE(pumpUntil([&] { return p->IsFetchDone() && shown(p->txtWarning); }));
  EXPECT_EQ(p->txtWarning->text(), RankingPopup::kEndOfList);
  EXPECT_TRUE(shown(p->btnBackPage));
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventRanking,
    testing::Values(EventRow{"Valentine", "VELGARD_LB_EVENT2", &GamePopup::ShowRankValentine,
                             &GamePopup::popupRankValentineHandler, "Page: 1", "World rank: 100+", "Empty"},
                    EventRow{"LunarNewYear", "VELGARD_LB_EVENT1", &GamePopup::ShowRankLunarNewYear,
                             &GamePopup::popupRankLunaNewYearHandler, "页: 1", "全球排名: 100+", "Empty"}),
    [](const testing::TestParamInfo<EventRow>& i) { return std::string(i.param.name); });

// The menu's button opens the leaderboard for a player with a name, and nothing without one (the
// login screen's place).
TEST_F(LeaderboardTest, MenuButtonOpensTheLeaderboardOnlyForANamedPlayer) {
  auto menu = spawn(R"({"name": "Menu", "components": [{"type": "MenuController", "btnLeaderBoard": {"ref": "lb"}}],
                        "children": [{"name": "Leaderboard", "id": "lb", "components": [{"type": "UniButton"}]}]})");
  frames(2);  // the menu wires its buttons as it starts
  auto* button = menu->getComponent<MenuController>()->btnLeaderBoard.get();
  ASSERT_TRUE(button);
  Data::UserName("");
  button->click();
  EXPECT_FALSE(popups().popupLeaderboardHandler);
  Data::UserName("Ann");
  button->click();
  ASSERT_TRUE(popups().popupLeaderboardHandler);
  EXPECT_TRUE(popups().popupLeaderboardHandler->gameObject().activeSelf());
}

}  // namespace
