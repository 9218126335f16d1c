// The shipped hard-level grid (templates/popup_hard_mode.json through GamePopup::ShowHardMode): one
// button per hard level, the reached ones playable, the current one always, the rest locked; a
// button starts its own hard level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "menus/game_popup.h"
#include "menus/hard_mode/popup_hard_mode.h"
#include "support/engine_fixture.h"

namespace {

// Written out here rather than taken from the grid, so a template that gains or loses a button
// fails the size check.
constexpr int kHardLevels = 60;

class HardModeGridTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::install(nullptr);
    EngineTest::SetUp();
    // The flag is static; it is cleared before and after each test so that a started hard level
    // does not leak into another one.
    Utils::isHardMode = false;
    spawn(R"({"name": "Popups", "id": "popups", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
              {"type": "GamePopup", "canvas": {"ref": "popups"}, "popupHardModePrefab": "PopupHardMode"}]})");
  }
  void TearDown() override {
    Utils::isHardMode = false;
    EngineTest::TearDown();
  }
  // Both levels are zero-based and are stored before the grid is shown, since it sets up its
  // buttons from them on opening. The close action clears the hard mode flag.
  PopupHardMode& Open(int maxReached, int current) {
    Utils::MaxHardLevel(maxReached);
    Utils::CurrentHardLevel(current);
    auto* popups = GamePopup::Instance();
    popups->ShowHardMode([] { Utils::isHardMode = false; });
    auto* grid = dynamic_cast<PopupHardMode*>(popups->popupHardModeHandler.get());
    EXPECT_NE(grid, nullptr) << "the template did not open";
    return *grid;
  }
};

struct Row {
  const char* name;
  int maxReached, current;
};

// With 4 reached and 7 current, buttons 0 to 4 and 7 can be pressed, while 5, 6 and everything
// from 8 on are locked. The current sprite wins over the normal one when a level is both.
TEST_F(HardModeGridTest, ReachedLevelsPlayTheCurrentAlwaysTheRestAreLocked) {
  for (const Row& r : std::vector<Row>{{"a fresh profile", 0, 0},
                                       {"four reached, the third current", 4, 2},
                                       {"the current above the highest reached", 4, 7},
                                       {"every level reached", 59, 59}}) {
    PopupHardMode& grid = Open(r.maxReached, r.current);
    ASSERT_EQ(grid.btnHardLevel.size(), static_cast<std::size_t>(kHardLevels));
    for (int i = 0; i < kHardLevels; ++i) {
      auto& b = *grid.btnHardLevel[static_cast<std::size_t>(i)];
      const bool current = i == r.current, reached = i <= r.maxReached;
      EXPECT_EQ(b.interactable(), current || reached) << r.name << ", button " << i;
      const std::string& sprite = b.gameObject().getComponent<engine::Image>()->sprite.key;
      EXPECT_EQ(sprite, current ? grid.currentSprite.key : reached ? grid.normalSprite.key : grid.lockedSprite.key)
          << r.name << ", button " << i;
      ASSERT_NE(b.Text(), nullptr);
      // Labels count from one, so button 0 reads "1".
      EXPECT_EQ(b.Text()->text(), std::to_string(i + 1)) << r.name;
    }
    // The grid must be closed before the next row: the popup manager ignores a request for a popup
    // still shown, and the buttons would keep the old state.
    grid.OnCloseButtonPressed();
    EXPECT_FALSE(grid.ThisGameObject().activeSelf()) << r.name;
  }
}

TEST_F(HardModeGridTest, AButtonStartsItsOwnHardLevel) {
  PopupHardMode& grid = Open(59, 0);
  // Index 41 is the button labelled 42, and the stored level is the index. Had the close action
  // run after the start, the hard mode flag would end up false.
  grid.btnHardLevel[41]->click();
  EXPECT_TRUE(Utils::isHardMode);
  EXPECT_EQ(Utils::CurrentHardLevel(), 41);
  EXPECT_FALSE(grid.ThisGameObject().activeSelf()) << "the grid closes first";
  // A locked button does nothing; the grid opens again on the level just chosen.
  Utils::isHardMode = false;
  // Level 41 is playable only because it is current; its neighbour 42 is above the highest
  // reached, 3, so its click must change neither the flag nor the level.
  PopupHardMode& again = Open(3, 41);
  again.btnHardLevel[42]->click();
  EXPECT_FALSE(Utils::isHardMode);
  EXPECT_EQ(Utils::CurrentHardLevel(), 41);
}

}  // namespace
