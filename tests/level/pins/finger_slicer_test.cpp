// The finger-following cutter: it draws its trail under the finger and cuts only once activated;
// a finger lifted while nobody listened is let go.
#include "engine/core/game_object.h"
#include "level/pins/finger_slicer.h"
#include "level/pins/input_catcher.h"
#include "level/controller/level_root.h"
#include "level/ropes/rope.h"
#include "level/pins/touch_manager.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

class FingerSlicerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    InputCatcher::currentFinger.reset();
    lvl_ = level(R"({"template": "Rope", "position": [0, 2], "components": [
        {"type": "RopeMaker", "end1": [-1.01, 0], "end2": [1.01, 0], "fixEnd1": "Fixed", "fixEnd2": "Fixed"}]})");
    root_ = spawn(R"({"template": "LevelRoot"})");
    gm().Root = root_->getComponent<LevelRoot>();
    spawn(R"({"name": "Catcher", "components": [{"type": "InputCatcher"}]})");
    // Only the slicer cuts here.
    controller_->getComponent<TouchManager>()->setEnabled(false);
    frames(1, kFrame);
  }
  FingerSlicer& slicer() { return *gm().Root->Slicer(); }
  int ropes() { return static_cast<int>(lvl_->getComponentsInChildren<Rope>().size()); }
  engine::Ref<engine::GameObject> lvl_, root_;
};

TEST_F(FingerSlicerTest, FollowsTheFingerWithItsTrailAndCutsOnlyWhenActivated) {
  swipe(0, 6, {0.1f, 3}, {0.1f, 1});
  play();
  frames(3, kFrame);
  EXPECT_TRUE(slicer().IsSlicing());
  EXPECT_TRUE(slicer().trail->emitting);
  frames(6, kFrame);
  EXPECT_FALSE(slicer().IsSlicing()) << "the finger lifted";
  EXPECT_LT(slicer().transform().position().y, 1.5f) << "followed the finger down across the rope";
  EXPECT_EQ(ropes(), 1) << "not activated: it only draws";

  slicer().Activate();
  swipe(0, 6, {0.1f, 3}, {0.1f, 1});
  play();
  frames(8, kFrame);
  EXPECT_EQ(ropes(), 2);
}

TEST_F(FingerSlicerTest, AFingerLiftedWhileNoCatcherListenedIsLetGo) {
  // A finger record already retired (lifted during a scene change) still held as the current one.
  auto stale = std::make_shared<engine::Finger>();
  stale->down = false;
  InputCatcher::currentFinger = stale;
  swipe(0, 3, {0.1f, 3}, {0.1f, 2});
  play();
  frames(2, kFrame);
  EXPECT_TRUE(slicer().IsSlicing());
  EXPECT_NE(InputCatcher::currentFinger, stale);
  frames(4, kFrame);
}

}  // namespace
}  // namespace level_test
