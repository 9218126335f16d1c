// The castle screen: which maps open at which level, building a star with exact coins and one
// coin short, a castle at five stars, the cost's text, the board and the map selector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/strings.h"
#include "engine/prefs/prefs.h"
#include "menus/castle/popup_castle.h"
#include "support/engine_fixture.h"

namespace {

// The castle screen with the seven cards of map 0 (ids 0-6), their map pictures, two maps and
// their selector buttons.
std::string castleJson() {
  // Cards and pictures go in as extra children after a fixed last child, so each fragment brings
  // its own leading comma. The two reference lists start their arrays and take a comma only from
  // the second entry on. Doubled braces come out of format as single ones, while {0} takes the
  // loop index, so card 3 gets the id card3 and its parts are reached as card3/Now, card3/Next and
  // so on.
  std::string cards, cardRefs, pictures, pictureRefs;
  for (int i = 0; i < 7; ++i) {
    cards += engine::format(R"(,{{"name": "Card{0}", "id": "card{0}", "components": [{{"type": "CastleBuildElement", "idElement": {0},
        "imgCurrentLevel": {{"ref": "card{0}/Now"}}, "imgNextLevel": {{"ref": "card{0}/Next"}}, "imgArrow": {{"ref": "card{0}/Arrow"}},
        "txtCost": {{"ref": "card{0}/Info/Cost"}}, "txtMax": {{"ref": "card{0}/Max"}}, "groupInfo": {{"ref": "card{0}/Info"}},
        "btnBuild": {{"ref": "card{0}/Build"}},
        "slotStar": [{{"ref": "card{0}/S0"}}, {{"ref": "card{0}/S1"}}, {{"ref": "card{0}/S2"}}, {{"ref": "card{0}/S3"}}, {{"ref": "card{0}/S4"}}],
        "upgradeSprites": ["Square", "Circle", "Capsule", "RoundedBox", "SoftBlob"]}}],
      "children": [
        {{"name": "Now", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
        {{"name": "Next", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
        {{"name": "Arrow", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
        {{"name": "Max", "components": [{{"type": "Label", "text": "MAX"}}]}},
        {{"name": "Info", "children": [{{"name": "Cost", "components": [{{"type": "Label"}}]}}]}},
        {{"name": "Build", "components": [{{"type": "Image"}}, {{"type": "UniButton"}}],
         "children": [{{"name": "Text", "components": [{{"type": "Label"}}]}}]}},
        {{"name": "S0", "components": [{{"type": "Image"}}]}}, {{"name": "S1", "components": [{{"type": "Image"}}]}},
        {{"name": "S2", "components": [{{"type": "Image"}}]}}, {{"name": "S3", "components": [{{"type": "Image"}}]}},
        {{"name": "S4", "components": [{{"type": "Image"}}]}}]}})",
                            i);
    cardRefs += engine::format(R"({0}{{"ref": "card{1}"}})", i ? "," : "", i);
    // The pictures start inactive, so a test that finds one active knows the popup switched it on.
    pictures += engine::format(R"(,{{"name": "Pic{0}", "id": "pic{0}", "active": false, "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}})", i);
    pictureRefs += engine::format(R"({0}{{"ref": "pic{1}"}})", i ? "," : "", i);
  }
  return engine::format(R"({{"name": "Castle", "id": "popup",
    "components": [{{"type": "PopupCastle", "btnBack": {{"ref": "back"}}, "btnBuild": {{"ref": "build"}}, "btnMap": {{"ref": "map"}},
      "btnCloseBoard": {{"ref": "close"}}, "txtCurrency": {{"ref": "coins"}}, "buildBoard": {{"ref": "board"}},
      "groupButton": {{"ref": "group"}}, "selectMap": {{"ref": "select"}},
      "buildElements": [{0}], "elements": [{1}], "maps": [{{"ref": "map0"}}, {{"ref": "map1"}}],
      "btnVisits": [{{"ref": "visit0"}}, {{"ref": "visit1"}}], "locks": [{{"ref": "lock0"}}, {{"ref": "lock1"}}],
      "notiCastleBuild": {{"ref": "notiBuild"}}, "notiCastleMap": {{"ref": "notiMap"}},
      "slotStarSprite": "Circle", "lightStarSprite": "Gem",
      "avaiableButtonBuildSprite": "Square", "unAvaiableButtonBuildSprite": "Capsule", "upgradeButtonSprite": "RoundedBox"}}],
    "children": [
      {{"name": "Back", "id": "back", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Build", "id": "build", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Map", "id": "map", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Close", "id": "close", "components": [{{"type": "UniButton"}}]}},
      {{"name": "Coins", "id": "coins", "components": [{{"type": "Label"}}]}},
      {{"name": "Group", "id": "group"}}, {{"name": "Board", "id": "board", "active": false}},
      {{"name": "Select", "id": "select", "active": false}},
      {{"name": "Map0", "id": "map0"}}, {{"name": "Map1", "id": "map1"}},
      {{"name": "Visit0", "id": "visit0", "components": [{{"type": "Button"}}]}},
      {{"name": "Visit1", "id": "visit1", "components": [{{"type": "Button"}}]}},
      {{"name": "Lock0", "id": "lock0"}}, {{"name": "Lock1", "id": "lock1"}},
      {{"name": "NotiBuild", "id": "notiBuild"}}, {{"name": "NotiMap", "id": "notiMap"}}{2}{3}]}})",
                        cardRefs, pictureRefs, cards, pictures);
}

class CastleTest : public testing_support::EngineTest {
 protected:
  // The DataController is spawned before the popup because it holds the castle list that castles()
  // hands out and that the screen draws from.
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    spawn(R"({"name": "Data", "components": [{"type": "DataController", "initCoin": 0}]})");
    popup_ = spawn(castleJson())->getComponent<PopupCastle>();
  }
  // The balance is set before Initialized, since the build buttons are judged against the coins
  // held at that moment. Calling Open again on the same popup redraws it for a new balance.
  void Open(int coins) {
    Utils::currentCoin = coins;
    popup_->Initialized(nullptr, nullptr, nullptr, nullptr);
  }
  // Goes through at(), so an index past the seven cards throws instead of reading stray memory.
  CastleBuildElement& card(int i) { return *popup_->buildElements.at(i); }
  std::string buildText(int i) { return card(i).btnBuild->transform().find("Text")->gameObject().getComponent<engine::Label>()->text(); }
  // Returns the controller's own list by reference: a test that writes an entry changes the
  // profile the popup will read, as long as it does so before Open.
  static std::vector<SaveCastle>& castles() { return DataController::instance->saveCastle; }
  PopupCastle* popup_ = nullptr;
};

TEST_F(CastleTest, MapsOpenAtTheirLevelsAndOnlyOpenMapsRaiseABadge) {
  // Rows come in pairs on either side of a threshold: 199 and 200 for map 1, 499 and 500 for map
  // 2, 1999 and 2000 for map 5. Map 0 is open from level 0.
  struct Row { int level, map; bool open; };
  for (auto [level, map, open] : std::vector<Row>{{0, 0, true}, {199, 1, false}, {200, 1, true}, {499, 2, false}, {500, 2, true},
                                                   {1999, 5, false}, {2000, 5, true}}) {
    Utils::CurrentLevel(level);
    // Coins are ample in every row, so the level is the one thing that can decide the badge.
    Utils::currentCoin = 1000000;
    EXPECT_EQ(DataController::instance->CheckCastleNotification()[map], open) << "level " << level << " map " << map;
  }
  Utils::CurrentLevel(199);
  Open(1000000);
  // At level 199, one short of map 1's threshold, opening the selector must hide that map's visit
  // button and show its lock.
  popup_->btnMap->click();
  EXPECT_TRUE(popup_->btnVisits[1]->activeSelf() == false && popup_->locks[1]->activeSelf());
  Utils::CurrentLevel(200);
  // There is no Open after the level changes, so this click itself has to read the level again and
  // swap the lock for the visit button.
  popup_->btnMap->click();
  EXPECT_TRUE(popup_->btnVisits[1]->activeSelf() && !popup_->locks[1]->activeSelf());
  // btnVisits holds game objects, not buttons, hence the component lookup. One visit must change
  // four things together: the popup's current map, the stored one, which map object is active, and
  // the selector, which closes.
  popup_->btnVisits[1]->getComponent<engine::Button>()->click();
  EXPECT_EQ(popup_->CurrentMap(), 1);
  EXPECT_EQ(Data::CastleCurrentMap(), 1);
  EXPECT_TRUE(popup_->maps[1]->activeSelf());
  EXPECT_FALSE(popup_->maps[0]->activeSelf());
  EXPECT_FALSE(popup_->selectMap->activeSelf());
}

TEST_F(CastleTest, ExactCoinsBuildAStarOneCoinShortDoesNot) {
  // Costs are indexed by the stars already built: entry 0 pays for the first star, entry 1 for the
  // second.
  const int cost = Config::CostPurchaseByStars().at(0);
  Open(cost - 1);
  EXPECT_EQ(buildText(0), "开发");
  EXPECT_FALSE(card(0).btnBuild->interactable());
  // Calls the handler directly, past the disabled button, so the handler's own coin check is what
  // has to refuse. Neither the star count nor the balance may move.
  card(0).OnBuildCastleButtonPressed();
  EXPECT_EQ(castles()[0].star, 0);
  EXPECT_EQ(Utils::currentCoin, cost - 1);

  // Exactly the cost is enough: the balance ends at 0, and the first star also marks the castle as
  // unlocked.
  Open(cost);
  card(0).btnBuild->click();
  EXPECT_EQ(Utils::currentCoin, 0);
  EXPECT_TRUE(castles()[0].unlock);
  EXPECT_EQ(castles()[0].star, 1);
  // The label moves from 开发 (develop) to 升级 (upgrade) once the castle has its first star.
  EXPECT_EQ(buildText(0), "升级");
  // With one star built, slot 0 takes lightStarSprite and slot 1 still shows slotStarSprite, both
  // as named in castleJson.
  EXPECT_EQ(card(0).slotStar[0]->sprite.key, "Gem");
  EXPECT_EQ(card(0).slotStar[1]->sprite.key, "Circle");
  // The card now asks for the second star's price. From 1000 up the text is grouped by FormatCost;
  // below that plain digits are the same text, as 999 reads "999" either way.
  EXPECT_EQ(card(0).txtCost->text(), Config::CostPurchaseByStars().at(1) >= 1000
                                          ? CastleBuildElement::FormatCost(Config::CostPurchaseByStars().at(1))
                                          : std::to_string(Config::CostPurchaseByStars().at(1)));
  EXPECT_EQ(popup_->txtCurrency->text(), "0");
  EXPECT_FALSE(popup_->groupButton->activeSelf()) << "the hammer plays";
  frames(140);  // 2.1 s of strikes
  EXPECT_TRUE(popup_->groupButton->activeSelf());
  // Picture 0 was inactive in the JSON, so the build turned it on. One star picks the first of the
  // card's upgradeSprites, "Square".
  EXPECT_TRUE(popup_->elements[0]->gameObject().activeSelf());
  EXPECT_EQ(popup_->elements[0]->sprite.key, "Square");
}

TEST_F(CastleTest, AFullCastleShowsMaxAndCannotBeBuilt) {
  // Written before Open, because the card is drawn from this entry: unlocked, with all five stars.
  castles()[3] = {true, 5};
  Open(1000000);
  EXPECT_TRUE(card(3).txtMax->gameObject().activeSelf());
  EXPECT_FALSE(card(3).groupInfo->activeSelf());
  EXPECT_EQ(card(3).txtCost->text(), "");
  for (auto& star : card(3).slotStar) EXPECT_EQ(star->sprite.key, "Gem");
  // With a million coins at hand, only the full star count can be the reason for refusing; a build
  // that got through would show as a sixth star or a smaller balance.
  card(3).OnBuildCastleButtonPressed();
  EXPECT_EQ(castles()[3].star, 5);
  EXPECT_EQ(Utils::currentCoin, 1000000);
  // Asking the popup itself to build on a full castle must give back 5, so the count stops at the
  // top.
  EXPECT_EQ(popup_->BuildCastle(3), 5);
  EXPECT_TRUE(popup_->elements[3]->gameObject().activeSelf()) << "a built castle is on its map";
}

TEST_F(CastleTest, CostsReadWithThousandsGrouped) {
  // The values sit at the grouping edges: 999 takes no comma, 1000 the first one, and 1234567 two.
  struct Row { int cost; const char* text; };
  for (auto [cost, text] : std::vector<Row>{{0, "0"}, {999, "999"}, {1000, "1,000"}, {12500, "12,500"}, {1234567, "1,234,567"}})
    EXPECT_EQ(CastleBuildElement::FormatCost(cost), text);
}

TEST_F(CastleTest, TheBoardOpensAndClosesWithTheCallersActions) {
  // The lambdas below capture these counters by reference, so both calls to Initialized count into
  // the same three totals.
  int built = 0, closed = 0, back = 0;
  Utils::currentCoin = 0;
  popup_->Initialized([&] { ++back; }, [&] { ++closed; }, [&] { ++built; }, nullptr);
  // The balance is 0 here: opening the board needs no coins, only building does.
  popup_->btnBuild->click();
  EXPECT_TRUE(popup_->buildBoard->activeSelf());
  popup_->btnCloseBoard->click();
  EXPECT_FALSE(popup_->buildBoard->activeSelf());
  // Build and close were each clicked before this second call, so the back button is the one that
  // tests re-arming. If handlers piled up, its single click would count 2.
  popup_->Initialized([&] { ++back; }, [&] { ++closed; }, [&] { ++built; }, nullptr);
  popup_->btnBack->click();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(back, 1) << "re-arming does not add a second handler";
}

}  // namespace
