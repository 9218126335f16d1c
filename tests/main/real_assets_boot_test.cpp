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
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menus/game_popup.h"
#include "menus/rooms/base_room.h"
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

struct ScreenRect {
  std::string name;
  float x0, y0, x1, y1;
};

ScreenRect onScreen(engine::GameObject& o) {
  auto* rect = o.getComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return {o.name(), 0, 0, 0, 0};
  const auto c = rect->worldCorners();
  const engine::Vec2 lo = canvas->worldToScreen(c[0]), hi = canvas->worldToScreen(c[2]);
  return {o.name(), lo.x, lo.y, hi.x, hi.y};
}

// The menu room is the home's background: the bar, the screen buttons and the start button sit
// around it, each on the screen and none over another or over the room.
TEST_F(RealAssetsBootTest, TheMenuHomeLaysItsButtonsAroundTheRoom) {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  Data::StoryIntro(true);
  eng().scenes().loadSceneAsync("Boot");
  ASSERT_TRUE(stepUntil([&] { return scene() == "MainMenu"; }, 600));
  auto* menu = MenuController::instance.get();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(stepUntil([&] { return menu->homeGameObject && menu->homeGameObject->activeInHierarchy(); }, 120));
  frames(2);
  auto* popups = GamePopup::Instance();
  ASSERT_TRUE(popups && popups->menuRoom);
  std::vector<ScreenRect> parts{onScreen(popups->menuRoom->gameObject())};
  auto& home = menu->homeGameObject->transform();
  for (const char* path : {"Coins", "Level", "StartButton", "Buttons/Skins", "Buttons/Castle", "Buttons/Daily", "Buttons/Hard"}) {
    engine::Transform* t = home.find(path);
    ASSERT_TRUE(t) << path;
    parts.push_back(onScreen(t->gameObject()));
  }
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ScreenRect& a = parts[i];
    EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= w && a.y1 <= h && a.x1 > a.x0 && a.y1 > a.y0) << a.name << " off the screen";
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const ScreenRect& b = parts[j];
      const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

}  // namespace
