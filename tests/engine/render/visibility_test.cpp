/*
 * Places a square with a probe component in front of a camera, runs frames, and checks both the
 * renderer's isVisible and the number of callbacks the probe has counted. Visibility is decided
 * while a frame runs, so a move, a camera change or a toggle shows up only after the next frames
 * call. The counters add up over a whole test, which makes the order of the steps part of what is
 * expected.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

namespace {

// Counts the visibility callbacks its object receives.
class VisibilityProbe : public engine::Component {
  VG_COMPONENT(VisibilityProbe)
 public:
  int visible = 0, invisible = 0;
  bool destroyWhenHidden = false;
  void onBecameVisible() override { ++visible; }
  void onBecameInvisible() override {
    ++invisible;
    if (destroyWhenHidden) engine::destroy(gameObject());
  }
};
// Registration lets the JSON in box create the probe by its type name.
VG_REGISTER_COMPONENT(VisibilityProbe);

class VisibilityTest : public render_testing::RenderTest {
 protected:
  engine::Ref<engine::GameObject> box(float x, float y) {
    return spawn(R"({"name": "Box", "position": [)" + std::to_string(x) + "," + std::to_string(y) +
                 R"(], "components": [{"type": "SpriteRenderer", "sprite": "Square"}, {"type": "VisibilityProbe"}]})");
  }
};

TEST_F(VisibilityTest, CallbacksFireOnceEachWayAsTheObjectCrossesTheViewEdge) {
  camera(0, 0, 5);  // sees x in [-2.8125, 2.8125], y in [-5, 5]
  auto go = box(0, 0);
  auto* probe = go->getComponent<VisibilityProbe>();
  auto* r = go->getComponent<engine::SpriteRenderer>();
  // The object exists but no frame has run, so nothing has been decided yet.
  EXPECT_FALSE(r->isVisible());
  frames(1);
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(probe->visible, 1);
  frames(3);
  EXPECT_EQ(probe->visible, 1);

  // Half a unit of the square still overlaps at x = 3.2; at 3.4 it is gone.
  struct Step {
    float x, y;
    bool visible;
    int visibleCalls, invisibleCalls;
  };
  // The square reaches 0.5 to each side: at 3.2 its left edge is 2.7, inside 2.8125, and at 3.4 it
  // is 2.9, outside. At y = -5.6 its top is -5.1, below -5. The steps to x = 10 and back to 0 stay
  // on the same side of the edge and so add no call.
  for (Step s : {Step{3.2f, 0, true, 1, 0}, Step{3.4f, 0, false, 1, 1}, Step{10, 0, false, 1, 1},
                 Step{-3.2f, 0, true, 2, 1}, Step{0, 0, true, 2, 1}, Step{0, -5.6f, false, 2, 2}}) {
    go->transform().setPosition({s.x, s.y, 0});
    frames(1);
    EXPECT_EQ(r->isVisible(), s.visible) << s.x << "," << s.y;
    EXPECT_EQ(probe->visible, s.visibleCalls) << s.x << "," << s.y;
    EXPECT_EQ(probe->invisible, s.invisibleCalls) << s.x << "," << s.y;
  }
}

TEST_F(VisibilityTest, TheViewMovesAndTheHeadlessRunStillDecides) {
  eng().system<engine::RenderSystem>()->setBackend(nullptr);  // no drawing at all
  auto cam = camera(0, 0, 5);
  auto go = box(0, 0);
  auto* probe = go->getComponent<VisibilityProbe>();
  frames(1);
  cam->transform().setPosition({20, 0, -10});
  frames(1);
  EXPECT_EQ(probe->invisible, 1);
  // The half width grows with the size, 2.8125 * 40 / 5 = 22.5, so from x = 20 the view reaches
  // back to -2.5 and takes in the box at 0.
  cam->getComponent<engine::Camera>()->orthographicSize = 40;  // wide enough to see it again
  frames(1);
  EXPECT_EQ(probe->visible, 2);
}

TEST_F(VisibilityTest, DisablingIsNotLeavingAndNoCameraSeesNothing) {
  auto go = box(0, 0);
  auto* probe = go->getComponent<VisibilityProbe>();
  auto* r = go->getComponent<engine::SpriteRenderer>();
  frames(2);
  EXPECT_EQ(probe->visible, 0);  // no camera yet
  auto cam = camera();
  frames(1);
  EXPECT_EQ(probe->visible, 1);
  // A disabled renderer reports not visible, yet the object gets no invisible call. Enabling it
  // counts as a new appearance, which is why visible goes to 2.
  r->setEnabled(false);
  frames(1);
  EXPECT_EQ(probe->invisible, 0);
  EXPECT_FALSE(r->isVisible());
  r->setEnabled(true);
  frames(1);
  EXPECT_EQ(probe->visible, 2);
  engine::destroyImmediate(*cam);
  frames(1);
  EXPECT_EQ(probe->invisible, 1);
}

// Both boxes leave the view in the same frame. The callback of a destroys its object while
// visibility changes are being delivered, and b must still get its own call.
TEST_F(VisibilityTest, ACallbackMayDestroyItsObject) {
  camera();
  auto a = box(0, 0), b = box(1, 0);
  a->getComponent<VisibilityProbe>()->destroyWhenHidden = true;
  frames(1);
  a->transform().setPosition({50, 0, 0});
  b->transform().setPosition({50, 0, 0});
  frames(1);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->getComponent<VisibilityProbe>()->invisible, 1);
}

}  // namespace
