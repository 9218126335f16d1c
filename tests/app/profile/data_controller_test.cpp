// The unlock lists on a real store: the stored JSON text, padding and cutting to the catalogue,
// nulls, damaged values, the first-copy rule, saving on pause, focus loss and quit, the castle
// badges.
#include <gtest/gtest.h>

#include "app/profile/config.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/item_collection.h"
#include "app/profile/unlock_list.h"
#include "app/profile/utils.h"
#include "engine/core/game_object.h"
#include "tests/app/profile_fixture.h"

using engine::Prefs;

namespace {

// Drives a DataController through its life: it loads the four unlock lists when spawned, keeps
// them in memory, and writes them back on request or on an application event. Tests put text in
// Prefs before spawning a controller, or call LoadByServer afterwards, because text stored later
// is not noticed by itself. The store survives restart() while the controller does not, so a
// restart followed by makeController proves what was really saved. Coins, the level and the chosen
// skins live in statics of Utils and DataParam beside the lists.
class DataControllerTest : public app_test::ProfileTest {
 protected:
  // Spawns the controller from scene JSON and returns the static instance. After restart() call it
  // again instead of using the earlier reference.
  DataController& makeController(int initCoin = 500) {
    auto go = spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": )" +
                    std::to_string(initCoin) + "}]}");
    auto* dc = go->getComponent<DataController>();
    // Fails if another controller already held the instance, in which case the test would be
    // working on the wrong object.
    EXPECT_EQ(DataController::instance.get(), dc);
    return *DataController::instance;
  }
  // Writes one digit per entry, so a whole list compares in one line: "1010000" means entries 0
  // and 2 are owned.
  static std::string owned(const std::vector<SaveHero>& l) {
    std::string s;
    for (auto& h : l) s += h.unlock ? '1' : '0';
    return s;
  }
};

TEST_F(DataControllerTest, AFreshProfileOwnsOnlyTheFirstSkinsAndStartsWithInitCoin) {
  auto& dc = makeController(500);
  ASSERT_EQ(dc.savehero.size(), static_cast<std::size_t>(HeroData::Length()));
  ASSERT_EQ(dc.savePrincess.size(), static_cast<std::size_t>(HeroData::LengthPrincess()));
  ASSERT_EQ(dc.saveItems.size(), 96u);
  // Six maps with seven castles each.
  ASSERT_EQ(dc.saveCastle.size(), 42u);
  EXPECT_EQ(owned(dc.savehero), "1" + std::string(dc.savehero.size() - 1, '0'));
  EXPECT_EQ(owned(dc.savePrincess), "1" + std::string(dc.savePrincess.size() - 1, '0'));
  for (auto& i : dc.saveItems) EXPECT_FALSE(i.unlock);
  for (auto& c : dc.saveCastle) EXPECT_EQ(c, SaveCastle{});
  EXPECT_EQ(Utils::currentCoin, 500);
  // One hero plus one princess.
  EXPECT_EQ(dc.TotalSkinUnlocked(), 2);
}

TEST_F(DataControllerTest, ListsAreStoredInTheExactJsonFormAndSurviveARestart) {
  auto& dc = makeController();
  // Scattered positions and different lists are changed, so a swapped key or shifted index would
  // show after the restart.
  dc.savehero[3].unlock = true;
  dc.savePrincess[2].unlock = true;
  dc.saveItems[9].unlock = true;
  dc.saveCastle[8] = {true, 3};
  DataParam::currentHero = 3;
  DataParam::currentPrincess = 2;
  DataParam::firsttime = 1;
  Utils::currentCoin = 1234;
  dc.SaveData();

  std::string hero = "[";
  // The expected text is built by hand, without spaces and with a fixed field order, so a change
  // in the stored format fails even if loading would still accept it.
  for (std::size_t i = 0; i < dc.savehero.size(); ++i)
    hero += std::string(i ? "," : "") + (i == 0 || i == 3 ? R"({"unlock":true})" : R"({"unlock":false})");
  EXPECT_EQ(Prefs::getString("savehero", ""), hero + "]");
  std::string castle = "[";
  for (int i = 0; i < 42; ++i) castle += std::string(i ? "," : "") + (i == 8 ? R"({"unlock":true,"star":3})" : R"({"unlock":false,"star":0})");
  EXPECT_EQ(Prefs::getString("savecastle", ""), castle + "]");
  EXPECT_EQ(UnlockList::ToJson(std::vector<SaveHero>{{true}, {false}}), R"([{"unlock":true},{"unlock":false}])");
  EXPECT_EQ(UnlockList::ToJson(std::vector<SaveCastle>{{true, 3}}), R"([{"unlock":true,"star":3}])");
  // An empty list is stored as a pair of brackets, not as blank text.
  EXPECT_EQ(UnlockList::ToJson(std::vector<SaveItem>{}), "[]");

  // make_tuple copies the lists, which is needed because dc refers to a controller that does not
  // outlast the restart.
  auto before = std::make_tuple(dc.savehero, dc.savePrincess, dc.saveItems, dc.saveCastle);
  restart();
  auto& again = makeController();
  EXPECT_EQ(std::make_tuple(again.savehero, again.savePrincess, again.saveItems, again.saveCastle), before);
  EXPECT_EQ(DataParam::currentHero, 3);
  EXPECT_EQ(DataParam::currentPrincess, 2);
  EXPECT_EQ(DataParam::firsttime, 1);
  EXPECT_EQ(Utils::currentCoin, 1234);
}

TEST_F(DataControllerTest, StoredListsArePaddedCutAndKeepDefaultsForNullsAndBadEntries) {
  const std::size_t heroes = static_cast<std::size_t>(HeroData::Length());
  std::string longList = "[";
  // Nine entries more than there are heroes, with the first one not owned and the rest owned.
  for (std::size_t i = 0; i < heroes + 9; ++i) longList += i ? R"(,{"unlock":true})" : R"({"unlock":false})";
  longList += "]";
  // All four texts must be in place before the controller is made, since it reads them on
  // creation.
  Prefs::setString("savehero", longList);
  Prefs::setString("save_princess", R"([{"unlock":false},null,{"unlock":true},{},{"unlock":"yes"},7])");
  Prefs::setString("saveitem", R"([null,{"unlock":true}])");
  Prefs::setString("savecastle", R"([{"unlock":true},{"star":4},{"unlock":true,"star":9},{"unlock":true,"star":-2}])");

  auto& dc = makeController();
  ASSERT_EQ(dc.savehero.size(), heroes);  // cut
  EXPECT_EQ(owned(dc.savehero), std::string(heroes, '1'));  // entry 0 forced owned
  ASSERT_EQ(dc.savePrincess.size(), static_cast<std::size_t>(HeroData::LengthPrincess()));  // padded
  // Entry 0 is stored as false but forced to owned. The null, the empty record, the text "yes" and
  // the number 7 each become not owned, and only entry 2 keeps its true. The seventh digit is
  // padding.
  EXPECT_EQ(owned(dc.savePrincess).substr(0, 7), "1010000");
  // Items have no forced first entry, unlike heroes and princesses.
  EXPECT_FALSE(dc.saveItems[0].unlock);
  EXPECT_TRUE(dc.saveItems[1].unlock);
  EXPECT_FALSE(dc.saveItems[2].unlock);
  EXPECT_EQ(dc.saveCastle[0], (SaveCastle{true, 0}));
  // A missing unlock field reads as false, and the star count is kept as stored; the two fields
  // are not reconciled.
  EXPECT_EQ(dc.saveCastle[1], (SaveCastle{false, 4}));
  EXPECT_EQ(dc.saveCastle[2], (SaveCastle{true, 5}));  // clamped into 0..5
  EXPECT_EQ(dc.saveCastle[3], (SaveCastle{true, 0}));
  EXPECT_EQ(dc.saveCastle.size(), 42u);
  // Warnings give the key and the position of the damaged entry, while the good entries around it
  // are kept.
  EXPECT_GE(logged(engine::LogLevel::Warning, "\"save_princess\": entry 4"), 1);
  EXPECT_GE(logged(engine::LogLevel::Warning, "\"save_princess\": entry 5 is not a record"), 1);
  EXPECT_GE(logged(engine::LogLevel::Warning, "\"savecastle\": entry 2 star 9"), 1);
}

TEST_F(DataControllerTest, AnUnreadableListResetsToItsDefaults) {
  // Four keys times four bad texts: broken syntax, an object, a number and a string. The last
  // three are valid JSON but not a list.
  for (const char* key : {"savehero", "save_princess", "saveitem", "savecastle"})
    for (const char* bad : {"{not json", R"({"unlock":true})", "42", "\"text\""}) {
      SCOPED_TRACE(std::string(key) + " = " + bad);
      restart();
      // Good text goes in first and the bad text second, so when the damaged key is one of these
      // two it overwrites the good value.
      Prefs::setString("savehero", R"([{"unlock":true},{"unlock":true}])");
      Prefs::setString("savecastle", R"([{"unlock":true,"star":2}])");
      Prefs::setString(key, bad);
      // Emptied so that the exact count of one reset warning belongs to this combination alone.
      lines_.clear();
      auto& dc = makeController();
      EXPECT_EQ(dc.savehero.size(), static_cast<std::size_t>(HeroData::Length()));
      EXPECT_EQ(dc.saveCastle.size(), 42u);
      EXPECT_EQ(dc.saveItems.size(), 96u);
      EXPECT_TRUE(dc.savehero[0].unlock);
      EXPECT_TRUE(dc.savePrincess[0].unlock);
      // Hero 1 stays owned unless the hero list itself was damaged, which shows that one bad list
      // does not reset the others. The castle star below works the same way: 2 if kept, 0 if
      // reset.
      EXPECT_EQ(dc.savehero[1].unlock, std::string(key) != "savehero");
      EXPECT_EQ(dc.saveCastle[0].star, std::string(key) == "savecastle" ? 0 : 2);
      EXPECT_EQ(logged(engine::LogLevel::Warning, std::string("\"") + key + "\" reset to its defaults"), 1);
    }
}

TEST_F(DataControllerTest, TheFirstCopyWinsAndALaterCopyLosesItsWholeObject) {
  auto& first = makeController(500);
  // Changed in memory and not saved, so a reload by the second copy would lose it. The 77 coins
  // likewise differ from both initCoin values.
  first.savehero[5].unlock = true;
  Utils::currentCoin = 77;
  // The child shows that a duplicate is no problem even on an object with a hierarchy below it.
  auto second = spawn(R"({"name": "Data2", "components": [{"type": "DataController", "initCoin": 9}],
                          "children": [{"name": "child"}]})");
  EXPECT_FALSE(second) << "the later copy's object is destroyed at once";
  EXPECT_EQ(DataController::instance.get(), &first);
  EXPECT_TRUE(first.savehero[5].unlock) << "the instance was not reloaded";
  EXPECT_EQ(Utils::currentCoin, 77);
}

TEST_F(DataControllerTest, SavesWhenPausedWhenFocusIsLostAndOnQuit) {
  struct Row {
    const char* what;
    std::function<void(engine::Engine&)> send;
    bool saves;
  };
  // Each saving event is paired with its opposite, which must leave the store alone.
  std::vector<Row> rows = {
      {"pause", [](engine::Engine& e) { e.sendPause(true); }, true},
      {"resume", [](engine::Engine& e) { e.sendPause(false); }, false},
      {"focus lost", [](engine::Engine& e) { e.sendFocus(false); }, true},
      {"focus regained", [](engine::Engine& e) { e.sendFocus(true); }, false},
      {"quit", [](engine::Engine& e) { e.sendQuit(); }, true},
  };
  int coins = 100;
  for (auto& r : rows) {
    SCOPED_TRACE(r.what);
    restart();
    auto& dc = makeController();
    Prefs::setString("saveitem", "");  // what an earlier row saved
    dc.saveItems[40].unlock = true;
    // A new total for each row keeps an earlier save from passing as this one: pause stores 101,
    // and resume then runs with 102 while the store still holds 101.
    Utils::currentCoin = ++coins;
    r.send(eng());
    EXPECT_EQ(Prefs::getInt("totalcoin", -1) == coins, r.saves);
    EXPECT_EQ(Prefs::getString("saveitem", "").find(R"({"unlock":true})") != std::string::npos, r.saves);
  }
}

TEST_F(DataControllerTest, SaveItemWritesTheItemListAlone) {
  auto& dc = makeController();
  dc.saveItems[0].unlock = true;
  Utils::currentCoin = 5;
  dc.SaveItem();
  EXPECT_EQ(Prefs::getString("saveitem", "").substr(0, 16), R"([{"unlock":true})");
  // The fallback of -1 comes back, so neither creating the controller nor SaveItem has written the
  // coins.
  EXPECT_EQ(Prefs::getInt("totalcoin", -1), -1);
}

TEST_F(DataControllerTest, CastleBadgeRule) {
  // Costs: map m from star s at m * 5 + s (assets/resources/Config.json).
  const auto& costs = Config::CostPurchaseByStars();
  ASSERT_EQ(costs.size(), 30u);
  struct Row {
    const char* what;
    int level;
    int castle;  // entry m * 7 + c
    int star;
    int coins;   // relative to the cost of the next star (cost + coins)
    int map;     // the map whose flag is expected
    bool raised;
  };
  // Castle indices run seven to a map, so 7 is the first of map 1, and 14 and 20 are the first and
  // last of map 2. Later maps open at a level, tested on both sides: 199 and 200, 499 and 500,
  // 1999 and 2000. Having exactly the cost is enough; one coin less is not.
  std::vector<Row> rows = {
      {"star 4, coins equal to the cost", 0, 3, 4, 0, 0, true},
      {"one coin short", 0, 3, 4, -1, 0, false},
      {"star 5 never raises", 0, 3, 5, 100000, 0, false},
      {"map 1 closed at level 199", 199, 7, 0, 0, 1, false},
      {"map 1 open at level 200", 200, 7, 0, 0, 1, true},
      {"map 2 at 499", 499, 14, 1, 0, 2, false},
      {"map 2 at 500", 500, 20, 1, 0, 2, true},
      {"map 5 at 2000", 2000, 41, 2, 0, 5, true},
      {"map 5 at 1999", 1999, 41, 2, 0, 5, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    restart();
    auto& dc = makeController();
    // Every other castle is finished, so only the row's castle can raise a badge.
    for (auto& c : dc.saveCastle) c = {true, 5};
    dc.saveCastle[static_cast<std::size_t>(r.castle)] = {r.star > 0, r.star};
    Utils::CurrentLevel(r.level);
    // Castle 20 with one star gives 20 / 7 * 5 + 1 = 11, and castle 41 with two stars gives 27.
    // Integer division picks the map.
    int costIndex = r.castle / 7 * 5 + std::min(r.star, 5);
    // The cap of 29 keeps the index inside the 30 costs, because five stars on the last map would
    // give 30.
    Utils::currentCoin = costs[static_cast<std::size_t>(std::min(costIndex, 29))] + r.coins;
    auto flags = dc.CheckCastleNotification();
    // All six flags are compared, so a badge raised on the wrong map fails too.
    for (int m = 0; m < 6; ++m) EXPECT_EQ(flags[static_cast<std::size_t>(m)], m == r.map && r.raised) << "map " << m;
  }
}

TEST_F(DataControllerTest, LoadByServerRereadsTheStoredLists) {
  auto& dc = makeController();
  Prefs::setString("savehero", R"([{"unlock":true},{"unlock":true}])");
  Prefs::setString("savecastle", R"([{"unlock":true,"star":1}])");
  // Refreshes the existing controller in place, so dc stays valid.
  dc.LoadByServer();
  EXPECT_TRUE(dc.savehero[1].unlock);
  EXPECT_EQ(dc.saveCastle[0], (SaveCastle{true, 1}));
  EXPECT_EQ(dc.TotalHeroSkin(), 2);
  // Nothing was stored for princesses, so the count is the one owned by default.
  EXPECT_EQ(dc.TotalPrincessSkin(), 1);
}

}  // namespace
