// The game's own assets booted as the executable does: the boot reaches the menu (the failed
// preloads are logged) and the start button reaches the gameplay scene. The gameplay and menu
// scenes hold level and menu components, so this runs with the whole game linked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/backend/backend_settings.h"
#include "app/profile/data.h"
#include "menus/menu_controller.h"
#include "app/publisher/quorvel_sdk.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "tests/app/profile_fixture.h"

namespace {

class RealAssetsBootTest : public app_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Quorvel::Api::QuorvelSDK::ResetForTests();
  }
  void TearDown() override {
    ResourceAsset<BackendSettings>::Install(nullptr);
    ProfileTest::TearDown();
  }
  std::string scene() { return eng().scenes().activeScene().name(); }
};

TEST_F(RealAssetsBootTest, TheGameBootsToTheMenuAndItsStartButtonReachesTheGame) {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  std::vector<std::string> reached;
  eng().scenes().sceneLoaded.subscribe([&](engine::Scene& s, engine::LoadSceneMode) { reached.push_back(s.name()); });
  eng().scenes().loadSceneAsync("Boot");
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }, 600));
  auto* menu = MenuController::instance.get();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(stepUntil([&] { return menu->OpeningDone(); }, 10));
  // A first run plays the story intro; the start button shows with the home view after it.
  ASSERT_TRUE(stepUntil([&] { return menu->homeGameObject && menu->homeGameObject->activeInHierarchy(); }, 60 * 60));
  EXPECT_TRUE(Data::StoryIntro());
  menu->btnStartLevel->click();
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainGame"; }, 60));
  EXPECT_EQ(reached, (std::vector<std::string>{"Boot", "MainMenu", "MainGame"}));
  frames(30);
}

}  // namespace
