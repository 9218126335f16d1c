// The gameplay controller: captions, banner, background and room band; opening play from the
// loading overlay; the level's template choice through the asset bridge, its preload of the next
// level, the level root and the enemy introduction.
#include "app/bridge/bridge_data.h"
#include "app/profile/data.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/operations.h"
#include "engine/core/template.h"
#include "level/controller/event_popup_done.h"
#include "level/controller/level_introduce_enemy.h"
#include "level/controller/level_map.h"
#include "level/controller/level_root.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

// Checks how the controller turns a level index into text, pictures and bands, and how it gets a
// level onto the stage. The text and index tests call static functions and need no engine. The
// overlay tests run on the fixture's own level and set the game state by hand. The load tests work
// the other way round: they fill the bridge's slots first and then spawn the manager, because its
// start decides between a held template and a load. They tell the two routes apart by the name of
// the placed root.
TEST(GameManagerText, CaptionsAndBanner) {
  struct Row {
    bool hard;
    int index;
    const char* caption;
    const char* banner;
  };
  // Indices count from zero and the text from one. The banner pads the number to at least two
  // digits while the caption does not: index 6 gives 7 in the caption and 07 in the banner, and
  // index 99 gives 100 in both.
  const Row rows[] = {
      {false, 0, "等级 1", "<color=#FFBC01>等级 01</color> SAVE THE GIRL"},
      {false, 6, "等级 7", "<color=#FFBC01>等级 07</color> SAVE THE GIRL"},
      {false, 99, "等级 100", "<color=#FFBC01>等级 100</color> SAVE THE GIRL"},
      {true, 12, "侦探挑战 13", "<color=#FFBC01>侦探挑战 13</color> SAVE THE GIRL"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(GameManager::LevelCaption(r.hard, r.index), r.caption);
    EXPECT_EQ(GameManager::QuestText(r.hard, r.index, "Save the girl"), r.banner);
  }
  // Text outside ASCII has to pass through the upper-casing unchanged; here just the Latin letters
  // change.
  EXPECT_EQ(GameManager::QuestText(false, 0, "救出 her"), "<color=#FFBC01>等级 01</color> 救出 HER");
}

TEST(GameManagerText, BackgroundEveryFiveLevelsAndTheRoomBand) {
  // Five levels share a picture and the seven pictures repeat: level 34 gives 34 / 5 = 6, the last
  // picture, and level 35 gives 7, which wraps to 0.
  const std::pair<int, int> backgrounds[] = {{0, 0}, {4, 0}, {5, 1}, {34, 6}, {35, 0}, {39, 0}, {40, 1}};
  for (auto [level, picture] : backgrounds) EXPECT_EQ(GameManager::BackgroundIndex(level, 7), picture) << level;
  // The picture count is the divisor of the wrap, so zero needs an answer of its own.
  EXPECT_EQ(GameManager::BackgroundIndex(12, 0), -1) << "an empty list picks nothing";
  // A band spans 40 levels and the result is held at 11: level 440 gives 440 / 40 = 11, while
  // level 500 would give 12 and stays at 11.
  const std::pair<int, int> bands[] = {{0, 0}, {39, 0}, {40, 1}, {79, 1}, {80, 2}, {440, 11}, {500, 11}};
  for (auto [level, band] : bands) EXPECT_EQ(GameManager::RoomBand(level), band) << level;
}

using OverlayTest = LevelTest;

TEST_F(OverlayTest, TheLoadingOverlayOpensPlayOnlyFromBegin) {
  frames(1, kFrame);
  struct Row {
    GameManager::GAMESTATE before, after;
  };
  const Row rows[] = {{GameManager::GAMESTATE::BEGIN, GameManager::GAMESTATE::PLAYING},
                      {GameManager::GAMESTATE::WIN, GameManager::GAMESTATE::WIN},
                      {GameManager::GAMESTATE::LOSE, GameManager::GAMESTATE::LOSE}};
  for (const auto& r : rows) {
    // Each row needs its own overlay, since closing leaves the object inactive.
    auto overlay = spawn(R"({"name": "Loading", "components": [{"type": "EventPopupDone"}]})");
    // Forcing the state skips real play; the WIN and LOSE rows show that an overlay closing late
    // does not reopen a finished level.
    gm().rules.ForceStateForTest(r.before);
    EXPECT_EQ(engine::sendOperation(*overlay, "EventDisableLoading"), 1u);
    EXPECT_EQ(gm().gameState, r.after) << engine::enumName(r.before);
    EXPECT_FALSE(overlay->activeSelf());
  }
}

TEST_F(OverlayTest, ALevelPlacedInTestModeStartsItselfAndShowsItsBanner) {
  auto label = spawn(R"({"name": "Quest", "components": [{"type": "Label"}]})");
  // The label and the quest text are set before the level is placed, because the level's own start
  // writes the banner.
  gm().txtQuestText = label->getComponent<engine::Label>();
  gm().mCollect.strQuest = "Collect the gems";
  // The COLLECT quest selects the text in mCollect, and the key pin is what makes playerMove true.
  level(floorAt(-2) + "," + pinAt(0, 2, 0, R"("key": true, "_moveType": "UP")"), "COLLECT");
  frames(2, kFrame);
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
  EXPECT_EQ(gm().mapLevel.get(), &map());
  EXPECT_TRUE(gm().playerMove);
  EXPECT_EQ(label->getComponent<engine::Label>()->text(), "<color=#FFBC01>等级 01</color> COLLECT THE GEMS");
}

// Fixture without a ready-made level: it provides a preference store and a bridge, and leaves
// spawning the manager to startGame so that a test can prepare the bridge beforehand.
class LevelLoadTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The store goes in before the engine starts and comes out after it stops, so code running
    // during either can still reach it. Being in memory, it starts empty for every test.
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    Utils::isHardMode = false;
    EngineTest::SetUp();
    spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData", "dontDestroy": true}]})");
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
  }
  BridgeData& bridge() { return *BridgeData::Instance(); }
  // A held level template: a named root with a level manager and one key pin.
  LevelTemplate held(const std::string& name, int index) {
    auto t = templateFrom(R"({"name": ")" + name + R"(", "components": [{"type": "LevelMap"},
        {"type": "MapLevelManager"}], "children": [{"template": "Pin", "components": [{"type": "StickBarrier", "key": true}]}]})");
    keep_.push_back(t);
    // The index is what the manager compares with the level it is asked for; the root's name is
    // there for the test to recognise.
    return LevelTemplate{t, index};
  }
  void startGame(int level) {
    // The level is chosen before the manager exists, because the manager reads it when it starts.
    Utils::CurrentLevel(level);
    spawn(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    frames(3);
  }
  GameManager& gm() { return *GameManager::instance; }
  std::string placed() { return gm().mapLevel ? gm().mapLevel->gameObject().name() : std::string("(none)"); }
  // Holds a reference to each template for the length of the test, whatever the bridge lets go of
  // meanwhile.
  std::vector<std::shared_ptr<engine::Template>> keep_;
};

TEST_F(LevelLoadTest, APreloadedTemplateOfTheSameIndexIsTakenWithoutALoad) {
  bridge().nextLevelLoaded = held("Held", 0);
  // With this key failing, a manager that ignored the held template would place nothing. Asset
  // names count from one, so Level1 belongs to index 0.
  eng().assets().failKey("Level1", "not to be loaded");
  startGame(0);
  EXPECT_EQ(placed(), "Held");
  EXPECT_TRUE(gm().playerMove) << "the level has a key pin";
  // The template just used moves to the previous slot, where a replay can find it.
  EXPECT_EQ(bridge().previousLevelLoaded.map->root().name(), "Held");
  // The following level was preloaded meanwhile, with its index.
  ASSERT_TRUE(bridge().nextLevelLoaded);
  EXPECT_EQ(bridge().nextLevelLoaded.CurrentLevelIndex, 1);
  EXPECT_EQ(bridge().nextLevelLoaded.map->root().name(), "Level2");
  // The index is also written on the template's own LevelMap, so both copies have to agree.
  EXPECT_EQ(bridge().nextLevelLoaded.map->root().getComponent<LevelMap>()->CurrentLevelIndex, 1);
}

TEST_F(LevelLoadTest, AReplayReusesThePreviousTemplate) {
  // Both slots hold the right index, so the replay flag alone decides between them.
  bridge().previousLevelLoaded = held("Previous", 2);
  bridge().nextLevelLoaded = held("Next", 2);
  bridge().isReplay = true;
  startGame(2);
  EXPECT_EQ(placed(), "Previous");
  EXPECT_FALSE(bridge().isReplay) << "the replay flag is used up";
}

TEST_F(LevelLoadTest, HeldTemplatesOfAnotherIndexAreNotUsed) {
  // Neither 5 nor 4 matches level 0, so even with the replay flag set the manager has to fall back
  // to loading.
  bridge().previousLevelLoaded = held("Previous", 5);
  bridge().nextLevelLoaded = held("Next", 4);
  bridge().isReplay = true;
  startGame(0);
  EXPECT_EQ(placed(), "Level1") << "loaded through the bridge";
  EXPECT_EQ(gm().mapLevel->gameObject().transform().position(), (engine::Vec3{0, 0, 0}));
}

TEST_F(LevelLoadTest, EveryLevelStartMakesAFreshLevelRoot) {
  startGame(0);
  ASSERT_TRUE(gm().Root);
  EXPECT_EQ(gm().Root->LevelIndex(), 0);
  EXPECT_TRUE(gm().Root->Slicer());
  engine::Ref<LevelRoot> first = gm().Root;
  gm().FirstPlayLevel(3);
  // No frame runs between the call and this check, so the old root must be destroyed within
  // FirstPlayLevel and not at the end of a frame.
  EXPECT_FALSE(first) << "the previous root goes at once";
  EXPECT_EQ(gm().Root->LevelIndex(), 3);
  EXPECT_EQ(gm().CurrentLevel, 3);
}

TEST_F(LevelLoadTest, AFailedLoadEndsOnlyTheLoad) {
  eng().assets().failKey("Level1", "gone");
  startGame(0);
  EXPECT_EQ(placed(), "(none)");
  EXPECT_EQ(gm().gameState, GameManager::GAMESTATE::BEGIN);
  // Runs on without a level, so that a later step relying on one would show up here.
  frames(5);
}

TEST_F(LevelLoadTest, AnEnemyNotYetIntroducedHidesTheLevelUntilItsIntroduction) {
  auto t = templateFrom(R"({"name": "Thieves", "components": [{"type": "LevelMap"}, {"type": "MapLevelManager"},
      {"type": "LevelIntroduceEnemy", "introduce": "Thief"}]})");
  keep_.push_back(t);
  // The key under which the introduction is remembered is a fixed prefix followed by the
  // component's introduce value.
  EXPECT_EQ(t->root().getComponent<LevelIntroduceEnemy>()->Key(), "IntroduceEnemyThief");
  bridge().nextLevelLoaded = {t, 0};
  // The thieves' introduction plays first; its closing shows the level and marks the kind.
  startGame(0);
  ASSERT_EQ(placed(), "Thieves");
  frames(3);
  EXPECT_FALSE(gm().mapLevel->gameObject().activeSelf());
  // Steps up to 600 times, since the introduction has to play to its end before the level becomes
  // active.
  EXPECT_TRUE(stepUntil([&] { return gm().mapLevel->gameObject().activeSelf(); }, 60 * 10));
  EXPECT_TRUE(Data::GetStateIntroduce("IntroduceEnemyThief"));

  // Already introduced: placed and shown directly.
  Data::SetStateIntroduce("IntroduceEnemyThief", true);
  // The same template serves as level 1, so the stored mark is the difference between this pass
  // and the first one.
  bridge().nextLevelLoaded = {t, 1};
  gm().LoadLevelToPlay(1);
  frames(1);
  EXPECT_TRUE(gm().mapLevel->gameObject().activeSelf());
}

}  // namespace
}  // namespace level_test
