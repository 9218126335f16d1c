// The boot: the launcher's sequence in the game's own boot scene over test asset folders (preloads
// with the intro seen and unseen, a rotated next level, the country request), the way on to the
// menu and into the gameplay scene. The game's real assets booting through to "MainGame" need the
// level and menu areas: that case is in tests/main/real_assets_boot_test.cpp.
#include <gtest/gtest.h>

#include "app/backend/backend_settings.h"
#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/boot/laucher.h"
#include "app/publisher/quorvel_sdk.h"
#include "app/boot/scene_hand_over.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/haptics/haptics.h"
#include "engine/ui/button.h"
#include "tests/app/profile_fixture.h"
#include "tests/app/test_assets.h"

namespace {

class BootTest : public app_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // The SDK's state is static and outlives a test, so without this the check that the boot
    // initialized it could pass on an earlier test's work.
    Quorvel::Api::QuorvelSDK::ResetForTests();
    // A stand-in for each level the shipped configuration reaches.
    for (int n = 1; n <= Config::MaxLevelCanReach(); ++n)
      assets_.addTemplate("Level" + std::to_string(n), R"({"name": "Level)" + std::to_string(n) + R"("})");
    // The room has a RectTransform because it is shown under the menu's "Rooms" object, which is
    // laid out with one.
    assets_.addTemplate("Room1", R"({"name": "Room1", "components": [{"type": "RectTransform"}]})");
    assets_.addTemplate("Intros", R"({"name": "Intros"})");
    assets_.copyScene("Boot");
    // The boot hands over to a menu of this area's own: the room, the level label and a start.
    assets_.addScene("MainMenu", R"({"name": "MainMenu", "objects": [
      {"name": "Rooms", "id": "rooms", "components": [{"type": "RectTransform"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Menu", "id": "menuHandOver", "components": [{"type": "SceneHandOver", "roomParent": {"ref": "rooms"}, "levelLabel": {"ref": "label"},
                                         "labelFormat": "等级 {0}", "nextScene": "MainGame"}]},
        {"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
        {"name": "StartButton", "id": "start", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "menuHandOver"}, "component": "SceneHandOver", "operation": "LoadNextScene"}]}]}]}]})");
    assets_.addScene("MainGame", R"({"name": "MainGame", "objects": [{"name": "Game"}]})");
  }
  void TearDown() override {
    // The country test installs settings globally; clearing them here keeps them from the next
    // test.
    ResourceAsset<BackendSettings>::Install(nullptr);
    ProfileTest::TearDown();
  }
  // The engine over the test's assets, starting in "Boot" as the executable does.
  void boot(std::function<void(engine::AssetManager&)> hooks = nullptr) {
    // The old engine is destroyed before the new one is built. Assigning directly would construct
    // the second while the first was still alive.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(assets_.options());
    // Hooks run before the first scene load is requested, so a key they make fail does so from the
    // start of the boot.
    if (hooks) hooks(eng().assets());
    // This only requests the load; the scene appears while the test steps frames.
    eng().scenes().loadSceneAsync("Boot");
  }
  std::string scene() { return eng().scenes().activeScene().name(); }
  // Frames until `done`, at most `bound` of them.
  bool stepUntil(const std::function<bool()>& done, int bound = 900) { return EngineTest::stepUntil(done, bound); }
  static std::string name(const std::shared_ptr<engine::Template>& t) { return t ? t->root().name() : "(none)"; }

  app_test::TestAssets assets_;
};

TEST_F(BootTest, WithTheIntroUnseenTheBootPreloadsIntroLevelAndRoomAndReachesTheMenuBehindTheLoadingScreen) {
  // These flags are set to the opposite of what the boot must leave behind, so the checks below
  // prove that it resets them.
  Utils::showNewRoom = true;
  Utils::isHardMode = true;
  Data::UserVibrate(true);
  boot();
  // The launcher does not exist until the boot scene has loaded, so the condition allows for null
  // as well as for a launcher that has not started.
  ASSERT_TRUE(stepUntil([] {
    auto* l = engine::findObjectOfType<Laucher>();
    return l && l->started();
  }));
  EXPECT_EQ(scene(), "Boot");
  EXPECT_FALSE(Utils::showNewRoom);
  EXPECT_FALSE(Utils::isHardMode);
  EXPECT_TRUE(engine::Haptics::of(eng()).enabled());
  EXPECT_TRUE(Quorvel::Api::QuorvelSDK::initialized);
  auto* loader = engine::findObjectOfType<Forgeline::Loading::Loader>();
  ASSERT_TRUE(loader);
  // Checked while "Boot" is still the active scene: the loading screen must already cover the
  // preloads.
  EXPECT_TRUE(loader->rootUi->activeSelf());
  EXPECT_TRUE(engine::findObjectOfType<Laucher>()->bg->gameObject().activeSelf());

  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  auto* bridge = BridgeData::Instance();
  ASSERT_TRUE(bridge);  // it survived the boot scene
  EXPECT_EQ(name(bridge->introPrefab), "Intros");
  EXPECT_EQ(name(bridge->nextLevelLoaded.map), "Level1");
  // The index counts from zero and the asset names from one, so index 0 belongs to "Level1".
  EXPECT_EQ(bridge->nextLevelLoaded.CurrentLevelIndex, 0);
  // On a first boot there is no earlier level, so both fields hold the same template.
  EXPECT_EQ(bridge->previousLevelLoaded.map, bridge->nextLevelLoaded.map);
  EXPECT_EQ(name(bridge->menuRoomPrefab), "Room1");
  EXPECT_EQ(loggedExactly("boot: the menu's templates are in the bridge"), 1);
  EXPECT_GE(logged(engine::LogLevel::Info, "loading screen up for \"MainMenu\""), 1);

  auto* menu = engine::findObjectOfType<SceneHandOver>();
  ASSERT_TRUE(menu);
  // The menu puts the room in shortly after its scene loads, so a few frames are allowed.
  ASSERT_TRUE(stepUntil([&] { return menu->Room() != nullptr; }, 5));
  EXPECT_EQ(menu->Room()->name(), "Room1");
  // The scene's format "等级 {0}" is filled with the index plus one.
  EXPECT_EQ(menu->levelLabel->text(), "等级 1");
}

TEST_F(BootTest, WithTheIntroSeenNoIntroLoadStartsAndTheWaitEndsWithLevelAndRoom) {
  Data::StoryIntro(true);
  // Loading the intro would log this error, which turns an unwanted load into something the test
  // can see at the end.
  boot([](engine::AssetManager& a) { a.failKey("Intros", "must not be loaded"); });
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  // Extra frames so that a late failure would still reach the log before it is checked.
  frames(5);
  auto* bridge = BridgeData::Instance();
  EXPECT_FALSE(bridge->introPrefab);
  EXPECT_TRUE(bridge->nextLevelLoaded);
  // The wait counts just the preloads that were started: without an intro, the level and the room
  // are enough to complete the set.
  EXPECT_EQ(loggedExactly("boot: the menu's templates are in the bridge"), 1);
  EXPECT_EQ(logged(engine::LogLevel::Error, "must not be loaded"), 0);
}

TEST_F(BootTest, APreloadThatFailsLeavesItsFieldEmptyAndHoldsUpNothing) {
  // The room's load ends in an error instead of never ending, which is what lets the boot go on to
  // the menu.
  boot([](engine::AssetManager& a) { a.failKey("Room1", "room file damaged"); });
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  EXPECT_FALSE(BridgeData::Instance()->menuRoomPrefab);
  EXPECT_GE(logged(engine::LogLevel::Error, "room file damaged"), 1);
  // The message stands for a complete set, so it is withheld when one template is missing,
  // although the menu still opens.
  EXPECT_EQ(loggedExactly("boot: the menu's templates are in the bridge"), 0);
}

TEST_F(BootTest, ANextLevelInTheRotatedRangePreloadsTheRotationsLevelWithItsAuthoredIndex) {
  // The game's configuration: the authored levels, then a rotation one shorter.
  const int reach = Config::MaxLevelCanReach(), rotation = Config::MaxLevelWithOutTutotial();
  // 27 levels past the last authored one, so the level has to come from the rotation.
  Utils::CurrentLevel(reach + 27);
  boot();
  // Waits for the level and not for the menu, since the bridge's level fields are all that this
  // test reads.
  ASSERT_TRUE(stepUntil([&] {
    auto* b = BridgeData::Instance();
    return b && b->nextLevelLoaded;
  }));
  auto* bridge = BridgeData::Instance();
  // The boot fills the rotation list when the next level lies beyond the authored range.
  ASSERT_EQ(bridge->CacheLevels.size(), static_cast<std::size_t>(rotation));
  // The distance past the authored levels, wrapped, picks the slot, and the slot holds an authored
  // index. With a rotation of 20, for example, 27 % 19 is 8, so the index in slot 8 is expected.
  const int expected = bridge->CacheLevels[27 % (rotation - 1)];
  EXPECT_EQ(bridge->nextLevelLoaded.CurrentLevelIndex, expected);
  // An index of 4 in that slot would mean the template "Level5".
  EXPECT_EQ(name(bridge->nextLevelLoaded.map), "Level" + std::to_string(expected + 1));
}

TEST_F(BootTest, TheCountryRequestStartsOnlyWithoutASavedCode) {
  // The unsaved pass has to come first: restart() keeps the profile, so a code saved in one pass
  // would still be there in the next.
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "not saved");
    auto s = std::make_shared<BackendSettings>();
    s->geoServiceUrl = "http://127.0.0.1:1";  // nothing listens; the answer does not matter here
    // Both the settings and the saved code must be in place before the boot, because the launcher
    // decides on the request as it starts.
    ResourceAsset<BackendSettings>::Install(s);
    if (saved) Data::UserCountryCode("DE");
    boot();
    ASSERT_TRUE(stepUntil([] {
      auto* l = engine::findObjectOfType<Laucher>();
      return l && l->started();
    }));
    // Read as soon as the launcher has started. What counts is whether the request was made, not
    // how it ends.
    EXPECT_EQ(BridgeData::Instance()->CountryDetection(),
              saved ? BridgeData::Detection::NotStarted : BridgeData::Detection::Running);
    restart();
  }
}

TEST_F(BootTest, TheMenusStartButtonLoadsTheGameOnceAndTheBridgeKeepsItsTemplates) {
  boot();
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }));
  // The hand-over sits on "Menu" and the button is its sibling, so the search starts from the
  // parent they share, the canvas.
  auto* start = engine::findObjectOfType<SceneHandOver>()->gameObject().transform().parent();
  ASSERT_TRUE(start);
  auto* button = start->find("StartButton")->gameObject().getComponent<engine::Button>();
  ASSERT_TRUE(button);
  // Remembered before the scene changes, to be compared with what the bridge holds afterwards.
  auto preloaded = BridgeData::Instance()->nextLevelLoaded.map;
  int games = 0;
  // Subscribed before the clicks so that no load is missed. Only loads of "MainGame" add to the
  // count.
  eng().scenes().sceneLoaded.subscribe([&](engine::Scene& s, engine::LoadSceneMode) { games += s.name() == "MainGame"; });
  button->click();
  button->click();  // a second click before the load changes nothing
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame"; }, 10));
  // A second load caused by the second click could finish after the first, so a few more frames
  // pass before counting.
  frames(5);
  EXPECT_EQ(games, 1);
  // The game scene replaces the menu and is not added beside it.
  EXPECT_EQ(eng().scenes().loadedScenes().size(), 1u);
  ASSERT_TRUE(BridgeData::Instance());
  // Compares the template itself and not its name, so a fresh copy of the same level would fail
  // here.
  EXPECT_EQ(BridgeData::Instance()->nextLevelLoaded.map, preloaded);
}

}  // namespace
