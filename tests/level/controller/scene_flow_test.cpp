// The gameplay scene end to end: the menu's start button reaches a level that the mouse plays, and
// leaving a level with delayed steps pending (next level, replay) leaves nothing that reaches the
// old one.
#include "app/bridge/bridge_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "level/items/gems.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

class SceneFlowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    Utils::isHardMode = false;
    EngineTest::SetUp();
    auto bridge = engine::GameObject::create("Bridge");
    bridge->addComponent<BridgeData>().dontDestroy = true;
    engine::dontDestroyOnLoad(*bridge);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Prefs::install(nullptr);
  }
  std::string scene() { return eng().scenes().activeScene().name(); }
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      frames(1);
      if (done()) return true;
    }
    return false;
  }
  bool playing() {
    auto* gm = GameManager::instance.get();
    return gm && gm->gameState == GameManager::GAMESTATE::PLAYING && PlayerManager::Instance;
  }
  // What the window hands the input system for a mouse click at a world point.
  void click(engine::Vec2 world) {
    engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
    auto& input = engine::InputSystem::of(eng());
    input.feedPointer({engine::kMousePointerId, engine::PointerPhase::Down, {s.x, s.y}});
    frames(1);
    input.feedPointer({engine::kMousePointerId, engine::PointerPhase::Up, {s.x, s.y}});
    frames(1);
  }
};

TEST_F(SceneFlowTest, TheMenusStartButtonReachesALevelThatTheMousePlays) {
  eng().scenes().loadSceneAsync("MainMenu");
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  // The start button shows once the menu has opened its home view.
  engine::Button* start = nullptr;
  ASSERT_TRUE(stepUntil([&] {
    for (auto* b : engine::findObjectsOfType<engine::Button>())
      if (b->gameObject().name() == "StartButton") start = b;
    return start != nullptr;
  }));
  start->click();
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame"; }));
  ASSERT_TRUE(stepUntil([&] { return playing(); }));
  EXPECT_EQ(GameManager::instance->mapLevel->gameObject().name(), "Level1");
  // Level 1's gate pin, pulled with the mouse; the hero walks to the gems.
  click({0.2f, -1.f});
  ASSERT_TRUE(stepUntil([&] { return GameManager::instance->gameState == GameManager::GAMESTATE::WIN; }, 600));
  EXPECT_EQ(PlayerManager::Instance->state, EUnitState::Win);
}

TEST_F(SceneFlowTest, ReloadingTheSceneWithDelayedStepsPendingLeavesTheOldLevelAlone) {
  for (int round = 0; round < 2; ++round) {
    eng().scenes().loadSceneAsync("MainGame");
    ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame" && playing(); }));
    engine::Ref<GameManager> oldManager = GameManager::instance;
    engine::Ref<PlayerManager> oldHero = PlayerManager::Instance;
    PlayerManager& hero = *oldHero;
    // Pending: the return to idle after holy water, the despair loop and the loss report, a gem
    // sweep under way and the collect a second after a gem touched during a strike.
    auto water = engine::GameObject::create("HolyWater");
    hero.OnTakeHolyWater(*water);
    hero.OnWin(true, false);
    hero.OnPlayerDie(EDieReason::Despair);
    // The next level (or a replay) loads the scene again at once.
    eng().scenes().loadSceneAsync("MainGame");
    ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame" && GameManager::instance != oldManager; }));
    EXPECT_FALSE(oldManager);
    EXPECT_FALSE(oldHero);
    frames(180);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_NE(GameManager::instance->gameState, GameManager::GAMESTATE::LOSE) << "the old hero's loss reached nobody";
    ASSERT_TRUE(PlayerManager::Instance);
    EXPECT_EQ(PlayerManager::Instance->state, EUnitState::Playing);
  }
}

TEST_F(SceneFlowTest, TheGameplayMenuButtonLeavesForTheMenuWithHardModeOff) {
  eng().scenes().loadSceneAsync("MainGame");
  ASSERT_TRUE(stepUntil([&] { return playing(); }));
  Utils::isHardMode = true;
  engine::Button* menu = nullptr;
  for (auto* b : engine::findObjectsOfType<engine::Button>())
    if (b->gameObject().name() == "MenuButton") menu = b;
  ASSERT_NE(menu, nullptr);
  menu->click();
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  EXPECT_FALSE(Utils::isHardMode);
  EXPECT_TRUE(BridgeData::Instance()) << "the hand-over survives the trip";
}

}  // namespace
}  // namespace level_test
