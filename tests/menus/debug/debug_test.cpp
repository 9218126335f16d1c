// The shipped debug panel (templates/popup_debug.json through GamePopup::ShowDebugPopup): OK sets
// the level, furnishes the rooms the level has passed, sets the coins and may unlock the skins, in
// that order after its action; a field that is not a number is refused and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/unlock_list.h"
#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "menus/debug/popup_debug.h"
#include "menus/game_popup.h"
#include "menus/menu_controller.h"
#include "support/engine_fixture.h"

namespace {

using engine::Prefs;

class DebugPanelTest : public testing_support::EngineTest {
 protected:
  // The profile's DataController comes first, since items() and the panel work on its lists.
  // GamePopup gets its own object as canvas and finds the panel's template by name.
  void SetUp() override {
    Prefs::install(nullptr);
    EngineTest::SetUp();
    spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    spawn(R"({"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
              {"type": "GamePopup", "canvas": {"ref": "popups"}, "popupDebugPrefab": "PopupDebug"}]})");
  }
  // The profile before OK: level 130 (highest 140), menu room 5, 777 coins, nothing furnished.
  void Profile() {
    Utils::CurrentLevel(130);
    Utils::MaxLevel(140);
    Utils::CurrentMenuRoom(5);
    Utils::currentCoin = 777;
    // With all items locked, furnishedRooms() counts nothing but what the panel's OK unlocked.
    for (auto& item : items()) item.unlock = false;
  }
  // Opens the panel and types into it without pressing OK, so the caller decides when the values
  // are applied. The fields are filled after the panel is shown because they belong to the
  // instance that ShowDebugPopup provides.
  PopupDebug& Open(const std::string& level, const std::string& coins, bool unlockSkins = false) {
    okRuns_ = 0;
    GamePopup::Instance()->ShowDebugPopup(nullptr, [this] {
      ++okRuns_;
      // Records the level while the OK action runs, which lets a test tell whether the profile had
      // already changed by then.
      levelAtOk_ = Utils::CurrentLevel();
    });
    // The handler is held by a more general type; the input fields and the toggle need the cast to
    // PopupDebug.
    auto* panel = dynamic_cast<PopupDebug*>(GamePopup::Instance()->popupDebugHandler.get());
    EXPECT_NE(panel, nullptr) << "the template did not open";
    panel->levelInput->setText(level);
    panel->coinInput->setText(coins);
    panel->unlockAllSkin->setIsOn(unlockSkins);
    return *panel;
  }
  static std::vector<SaveItem>& items() { return DataController::instance->saveItems; }
  // Room r owns items r * 8 to r * 8 + 7 and counts only when all eight are unlocked. The result
  // is one past the highest complete room: with items 0 to 15 unlocked it is 2.
  static int furnishedRooms() {
    int rooms = 0;
    for (int r = 0; r < PopupDebug::kRooms; ++r) {
      bool all = true;
      for (int i = r * 8; i < r * 8 + 8; ++i) all = all && items().at(static_cast<std::size_t>(i)).unlock;
      if (all) rooms = r + 1;
    }
    return rooms;
  }
  int okRuns_ = 0;
  // Starts at -1, so an OK action that never ran cannot pass for one that saw level 130.
  int levelAtOk_ = -1;
};

// What is typed into the two fields, then the profile expected after OK. An empty level keeps the
// old one, while empty coins mean 0.
struct Row {
  const char* name;
  const char* level;
  const char* coins;
  int currentLevel, maxLevel, rooms, menuRoom, coinsAfter;
};

TEST_F(DebugPanelTest, OkSetsLevelRoomsAndCoins) {
  // A room is furnished for every 40 levels passed, and the menu moves to the last of them: 85 /
  // 40 gives 2 rooms and menu room 1, 130 / 40 gives 3 and menu room 2, 480 / 40 gives 12 and menu
  // room 11. At 39 there is no such room, so the menu keeps room 5.
  for (const Row& r : std::vector<Row>{
           {"level 85 furnishes rooms 0 and 1; empty coins are 0", "85", "", 85, 85, 2, 1, 0},
           {"an empty level keeps the level and its rooms", "", "250", 130, 140, 3, 2, 250},
           {"level 0 is no change", "0", "5", 130, 140, 3, 2, 5},
           {"below 40 furnishes nothing and keeps the menu room", "39", "1000", 39, 39, 0, 5, 1000},
           {"the last room", "480", "0", 480, 480, 12, 11, 0},
           {"white space and a plus sign", " +42 ", " 9 ", 42, 42, 1, 0, 9},
       }) {
    // Each row starts from the same profile, as the previous OK changed level, rooms and coins.
    Profile();
    PopupDebug& panel = Open(r.level, r.coins);
    panel.btnOk->click();
    EXPECT_EQ(okRuns_, 1) << r.name;
    EXPECT_EQ(levelAtOk_, 130) << r.name << ": the OK action runs before the profile changes";
    EXPECT_FALSE(panel.ThisGameObject().activeSelf()) << r.name;
    EXPECT_EQ(Utils::CurrentLevel(), r.currentLevel) << r.name;
    EXPECT_EQ(Utils::MaxLevel(), r.maxLevel) << r.name;
    EXPECT_EQ(furnishedRooms(), r.rooms) << r.name;
    EXPECT_EQ(Utils::CurrentMenuRoom(), r.menuRoom) << r.name;
    EXPECT_EQ(Utils::currentCoin, r.coinsAfter) << r.name;
    // Written, not only in memory.
    EXPECT_EQ(Prefs::getInt(DataParam::TOTALCOIN, -1), r.coinsAfter) << r.name;
    // Compares the stored text with the whole item list, so an unlock left in memory alone would
    // fail.
    EXPECT_EQ(Prefs::getString(DataParam::SAVEITEM, ""), UnlockList::ToJson(items())) << r.name;
  }
}

TEST_F(DebugPanelTest, AFieldThatIsNotANumberIsRefusedAndChangesNothing) {
  // One field is bad and the other is valid or empty. In the first row a valid 85 stands beside
  // bad coins, so both fields must be checked before either is applied.
  struct Bad { const char* name; const char* level; const char* coins; };
  for (const Bad& b : std::vector<Bad>{{"letters in the coins", "85", "12abc"},
                                       {"negative coins", "", "-5"},
                                       {"coins past the integer range", "", "99999999999"},
                                       {"a negative level", "-3", "10"},
                                       {"a level past the last index", "1000001", "10"},
                                       {"a decimal level", "8.5", "10"}}) {
    Profile();
    // Profile() sets the coins in memory only. Storing 777 as well gives the later check a known
    // value, so a refused OK that still wrote to the profile is caught.
    Prefs::setInt(DataParam::TOTALCOIN, 777);
    PopupDebug& panel = Open(b.level, b.coins);
    panel.btnOk->click();
    EXPECT_EQ(okRuns_, 0) << b.name;
    EXPECT_TRUE(panel.ThisGameObject().activeSelf()) << b.name << ": the panel stays open";
    ASSERT_NE(panel.txtError, nullptr);
    EXPECT_TRUE(panel.txtError->gameObject().activeSelf()) << b.name;
    // Asks for some message but leaves its wording open.
    EXPECT_FALSE(panel.txtError->text().empty()) << b.name;
    EXPECT_EQ(Utils::CurrentLevel(), 130) << b.name;
    EXPECT_EQ(Utils::currentCoin, 777) << b.name;
    EXPECT_EQ(Prefs::getInt(DataParam::TOTALCOIN, -1), 777) << b.name;
    EXPECT_EQ(furnishedRooms(), 0) << b.name;
    // A refused panel stays open, so it is closed here before the next row opens it again.
    GamePopup::Instance()->Hide();
  }
  // The next opening starts without the old message.
  PopupDebug& panel = Open("1", "1");
  EXPECT_FALSE(panel.txtError->gameObject().activeSelf());
}

TEST_F(DebugPanelTest, UnlockAllSkinsKeepsThePrizeHeroesBackButNeverTakesOneAway) {
  auto& heroes = DataController::instance->savehero;
  // Every hero goes back to the default, locked, so any hero unlocked later is either hero 28 or
  // the panel's work.
  heroes.assign(heroes.size(), SaveHero{});
  heroes.at(28).unlock = true;  // a prize hero the player has won
  Profile();
  Open("", "0", true).btnOk->click();
  ASSERT_EQ(static_cast<int>(heroes.size()), HeroData::Length());
  for (int h = 0; h < HeroData::Length(); ++h) {
    // Hero 28 was unlocked beforehand and must stay so, even if KeepsHeroLocked names it.
    const bool keptBack = PopupDebug::KeepsHeroLocked(h) && h != 28;
    EXPECT_EQ(heroes[static_cast<std::size_t>(h)].unlock, !keptBack) << "hero " << h;
  }
  // Pins one held-back hero by number. Without it, the loop would still agree if KeepsHeroLocked
  // returned false for everyone and the panel unlocked them all.
  EXPECT_TRUE(PopupDebug::KeepsHeroLocked(22));
  EXPECT_EQ(Prefs::getString(DataParam::SAVEHERO, ""), UnlockList::ToJson(heroes));

  // Off, the list is left as it is.
  heroes.assign(heroes.size(), SaveHero{});
  // One hero is open and the rest locked; with the toggle off, OK must not open hero 1.
  heroes.at(0).unlock = true;
  Open("", "0", false).btnOk->click();
  EXPECT_FALSE(heroes.at(1).unlock);
}

TEST_F(DebugPanelTest, TheMenuHasItsDebugButtonExactlyWhenTheConfigSaysDebug) {
  // Marks the story intro as seen, so the menu does not start by playing it.
  Data::StoryIntro(true);
  for (bool debug : {false, true}) {
    // Works on a copy of the current config with just isDebug changed, and installs it before the
    // menu is spawned, because the menu decides on its button as it starts.
    auto config = std::make_shared<Config>(Config::Get());
    config->isDebug = debug;
    ResourceAsset<Config>::Install(config);
    auto menu = spawn(R"({"name": "Menu", "components": [{"type": "MenuController", "btnDebug": {"ref": "debug"},
                            "homeGameObject": {"ref": "home"}}],
                          "children": [{"name": "Debug", "id": "debug", "components": [{"type": "UniButton"}]},
                                       {"name": "Home", "id": "home", "active": false}]})");
    frames(2);
    auto* controller = menu->getComponent<MenuController>();
    ASSERT_NE(controller, nullptr);
    // The button is active in the JSON, so in the first pass it is the menu that must have hidden
    // it.
    EXPECT_EQ(controller->btnDebug->gameObject().activeSelf(), debug) << (debug ? "debug" : "release");
    if (debug) {
      controller->btnDebug->click();
      auto* panel = GamePopup::Instance()->popupDebugHandler.get();
      ASSERT_NE(panel, nullptr);
      EXPECT_TRUE(panel->ThisGameObject().activeSelf()) << "the button opens the panel";
    }
    // Destroyed at once, so the second pass does not run with two menus alive.
    engine::destroyImmediate(*menu);
  }
  // The installed config is static state; removing it keeps the debug setting from reaching later
  // tests.
  ResourceAsset<Config>::Install(nullptr);
}

}  // namespace
