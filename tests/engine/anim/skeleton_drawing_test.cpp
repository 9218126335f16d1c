// Scene skeletons drawn through the renderer: sorted like every world renderer, coloured by skin,
// mirrored by facing, faded by alpha.
#include <gtest/gtest.h>

#include "engine/anim/scene_skeleton.h"
#include "engine/anim/skeleton_figure.h"
#include "engine/anim/ui_skeleton.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace {

using engine::DrawKind;

class SkeletonDrawingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::setSize(720, 1280);
    spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 5}]})");
  }
  engine::SceneSkeleton& skeleton(const std::string& name, float x, const std::string& extra) {
    auto obj = spawn(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                     R"(, 0], "components": [{"type": "SceneSkeleton", "skeletonData": "HeroSkeleton",
                     "startingAnimation": "Idle", "startingLoop": true)" + extra + "}]}");
    return *obj->getComponent<engine::SceneSkeleton>();
  }
  std::vector<engine::DrawCommand> frame() {
    frames(1, 0.125f);
    engine::DrawList list;
    engine::RenderSystem::of(eng()).buildFrame(list);
    return list.commands();
  }
};

TEST_F(SkeletonDrawingTest, FiguresSortColourAndFace) {
  auto& front = skeleton("Front", -2, R"(, "initialSkin": "Boss1/Boss", "sortingLayer": "Character", "sortingOrder": 5)");
  auto& back = skeleton("Back", 2, R"(, "sortingLayer": "Character", "sortingOrder": 2, "scaleX": -1)");
  auto cmds = frame();
  // Skins differ in headwear, so the two figures need not have as many shapes.
  const std::size_t per = engine::skeletonFigure(back.pose()).size();
  const std::size_t perFront = engine::skeletonFigure(front.pose()).size();
  ASSERT_EQ(cmds.size(), per + perFront);
  EXPECT_NE(per, perFront) << "the default skin and Boss1 wear different hats";
  // Lower order first; the body (third shape, a capsule) in each skin's colour.
  EXPECT_EQ(cmds[2].kind, DrawKind::Capsule);
  EXPECT_EQ(cmds[2].fill, back.data()->findSkin("default")->color());
  EXPECT_EQ(cmds[per + 2].fill, front.data()->findSkin("Boss1/Boss")->color());
  // The nose (last shape) sits on the side the figure faces: right of the head (the shape before
  // the eye) for +1, left for -1.
  auto noseOffset = [&](std::size_t first, std::size_t n) {
    return engine::transformedBounds(cmds[first + n - 1].transform, cmds[first + n - 1].rect).center().x -
           engine::transformedBounds(cmds[first + n - 3].transform, cmds[first + n - 3].rect).center().x;
  };
  EXPECT_LT(noseOffset(0, per), 0);
  EXPECT_GT(noseOffset(per, perFront), 0);

  // Bounds stand on the object's position, as tall as the figure; visibility follows them.
  engine::Bounds b = front.bounds();
  EXPECT_FLOAT_EQ(b.min().y, 0);
  EXPECT_FLOAT_EQ(b.size().y, front.data()->size().y);
  EXPECT_FLOAT_EQ(b.center.x, -2);
  EXPECT_TRUE(front.isVisible());

  // Alpha of the skeleton's colour and the material's tint both fade it; at 0 it draws nothing.
  front.skeleton().setColor({1, 1, 1, 0.5f});
  front.material().color = {1, 1, 1, 0.5f};
  cmds = frame();
  EXPECT_FLOAT_EQ(cmds[per + 2].fill.a, 0.25f);
  back.skeleton().setColor({1, 1, 1, 0});
  EXPECT_EQ(frame().size(), perFront);
}

TEST_F(SkeletonDrawingTest, UiFiguresFillTheirRectangleAndOnlyWithData) {
  // A 200 x 400 rectangle at the screen's centre; a figure fits it standing on its bottom edge.
  auto canvas = spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Figure", "components": [{"type": "RectTransform", "sizeDelta": [200, 400]},
                                      {"type": "UiSkeleton", "skeletonData": "HeroSkeleton"}]},
    {"name": "Empty", "components": [{"type": "RectTransform", "sizeDelta": [200, 400]}, {"type": "UiSkeleton"}]}]})");
  auto cmds = frame();
  ASSERT_FALSE(cmds.empty());
  engine::Rect all = engine::transformedBounds(cmds[0].transform, cmds[0].rect);
  for (auto& c : cmds) {
    auto b = engine::transformedBounds(c.transform, c.rect);
    all = {std::min(all.x, b.x), std::min(all.y, b.y), 0, 0};
    EXPECT_GE(b.x, 260 - 1);
    EXPECT_LE(b.x + b.width, 460 + 1);
    EXPECT_GE(b.y, 440 - 1);
    EXPECT_LE(b.y + b.height, 840 + 1);
  }
  EXPECT_NEAR(all.y, 440, 2) << "the feet stand on the rectangle's bottom";
  // Only the figure with data drew: one figure's shapes.
  auto* figure = canvas->transform().find("Figure")->gameObject().getComponent<engine::UiSkeleton>();
  EXPECT_EQ(cmds.size(), engine::skeletonFigure(figure->pose()).size());
}

}  // namespace
