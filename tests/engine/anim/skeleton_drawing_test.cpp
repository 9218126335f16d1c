// Scene skeletons drawn through the renderer: sorted like every world renderer, coloured by skin,
// mirrored by facing, faded by alpha.
#include <cmath>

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

// The part a slot shows in a drawn frame, or null.
const engine::FigurePicture* pictureOf(const std::vector<engine::FigurePicture>& pictures, const std::string& slot) {
  for (auto& p : pictures)
    if (p.slot == slot) return &p;
  return nullptr;
}
// How far a placement turns, in degrees (mirroring taken out).
float turnDegrees(const engine::Affine2& t) {
  float sx = t.a * t.d - t.b * t.c < 0 ? -1.f : 1.f;
  return std::atan2(t.b * sx, t.a * sx) * 180.f / 3.14159265f;
}

TEST_F(SkeletonDrawingTest, PicturedFiguresSortFaceAndFadeBySkin) {
  auto& front = skeleton("Front", -2, R"(, "initialSkin": "Boss1/Boss", "sortingLayer": "Character", "sortingOrder": 5)");
  auto& back = skeleton("Back", 2, R"(, "sortingLayer": "Character", "sortingOrder": 2, "scaleX": -1)");
  auto cmds = frame();
  const auto backParts = engine::skeletonPictures(back.pose());
  const auto frontParts = engine::skeletonPictures(front.pose());
  ASSERT_FALSE(backParts.empty());
  ASSERT_EQ(cmds.size(), backParts.size() + frontParts.size());
  EXPECT_TRUE(engine::skeletonFigure(back.pose()).empty()) << "a skeleton with parts draws no stand-in";
  for (auto& c : cmds) EXPECT_EQ(c.kind, DrawKind::Bitmap);
  // Lower order first, each slot's picture from its skin: another skin is another character.
  EXPECT_EQ(cmds[0].image, backParts[0].file);
  EXPECT_EQ(cmds[backParts.size()].image, frontParts[0].file);
  ASSERT_NE(pictureOf(backParts, "head"), nullptr);
  ASSERT_NE(pictureOf(frontParts, "head"), nullptr);
  EXPECT_NE(pictureOf(backParts, "head")->file.find("boss0_head.svg"), std::string::npos);
  EXPECT_NE(pictureOf(frontParts, "head")->file.find("boss1_head.svg"), std::string::npos);
  EXPECT_EQ(pictureOf(backParts, "weapon"), nullptr) << "the weapon shows only while attacking";
  // Facing -1 mirrors every part on the screen.
  auto mirrored = [](const engine::DrawCommand& c) { return c.transform.a * c.transform.d - c.transform.b * c.transform.c < 0; };
  EXPECT_TRUE(mirrored(cmds[0]));
  EXPECT_FALSE(mirrored(cmds[backParts.size()]));

  // Alpha of the skeleton's colour and the material's tint both fade it; at 0 it draws nothing.
  front.skeleton().setColor({1, 1, 1, 0.5f});
  front.material().color = {1, 1, 1, 0.5f};
  cmds = frame();
  EXPECT_FLOAT_EQ(cmds.back().fill.a, 0.25f);
  back.skeleton().setColor({1, 1, 1, 0});
  EXPECT_EQ(frame().size(), frontParts.size());
}

TEST_F(SkeletonDrawingTest, PartsWalkStrikeAndTakeTheBodysColour) {
  auto& hero = skeleton("Hero", 0, R"(, "initialSkin": "Boss2/Boss")");
  hero.state().setAnimation(0, "Run", true);
  frames(1, 0.1f);  // a fifth of the stride: legs apart
  auto run = engine::skeletonPictures(hero.pose());
  const engine::FigurePicture *front = pictureOf(run, "leg_front"), *rear = pictureOf(run, "leg_back"),
                              *head = pictureOf(run, "head");
  ASSERT_TRUE(front && rear && head);
  EXPECT_LT(turnDegrees(front->place), -10);
  EXPECT_GT(turnDegrees(rear->place), 10);
  EXPECT_NEAR(turnDegrees(head->place), 0, 1e-3) << "the head bobs, it does not turn";
  EXPECT_GT(head->place.ty, 0) << "and rises with the step";

  hero.state().setAnimation(0, "Attack", false);
  frames(1, 0.1f);
  auto attack = engine::skeletonPictures(hero.pose());
  ASSERT_NE(pictureOf(attack, "weapon"), nullptr);
  EXPECT_NE(pictureOf(attack, "weapon")->file.find("boss2_sword.svg"), std::string::npos);
  EXPECT_NEAR(turnDegrees(pictureOf(attack, "weapon")->place), turnDegrees(pictureOf(attack, "arm")->place), 1e-3)
      << "the weapon moves with the hand";

  // Freezing tints the body, and with it every part; dying fades them all out.
  hero.state().setAnimation(0, "Freeze", false);
  frames(60, 1 / 60.f);
  auto frozen = engine::skeletonPictures(hero.pose());
  ASSERT_NE(pictureOf(frozen, "head"), nullptr);
  EXPECT_EQ(pictureOf(frozen, "head")->color, pictureOf(frozen, "body")->color);
  EXPECT_LT(pictureOf(frozen, "head")->color.r, 0.9f);
  EXPECT_NEAR(turnDegrees(pictureOf(frozen, "leg_front")->place), 0, 1e-3) << "a frozen figure stands still";
  hero.state().setAnimation(0, "Die", false);
  frames(90, 1 / 60.f);
  EXPECT_TRUE(engine::skeletonPictures(hero.pose()).empty());
}

TEST_F(SkeletonDrawingTest, StandInFigureForDataWithoutParts) {
  // A hand-made pose: the stand-in wears a hat by the number in its skin's name and faces its nose.
  engine::SkeletonPose pose;
  pose.valid = true;
  pose.skinColor = {0.3f, 0.5f, 0.8f, 1};
  pose.color = engine::Color::white();
  pose.skin = "default";
  const std::size_t bare = engine::skeletonFigure(pose).size();
  pose.skin = "Boss1/Boss";
  auto capped = engine::skeletonFigure(pose);
  EXPECT_NE(bare, capped.size()) << "the default skin and Boss1 wear different hats";
  EXPECT_EQ(capped[2].color, pose.skinColor) << "the body in the skin's colour";
  auto noseOffset = [](const std::vector<engine::FigureShape>& shapes) {
    return shapes.back().rect.center().x - shapes[shapes.size() - 3].rect.center().x;
  };
  EXPECT_GT(noseOffset(capped), 0);
  pose.scaleX = -1;
  EXPECT_LT(noseOffset(engine::skeletonFigure(pose)), 0);
  EXPECT_TRUE(engine::skeletonPictures(pose).empty());
  pose.color.a = 0;
  EXPECT_TRUE(engine::skeletonFigure(pose).empty());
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
    if (std::fabs(c.transform.b) > 1e-4f) continue;  // a turned limb's box pokes out; its picture does not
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
  EXPECT_EQ(cmds.size(), engine::skeletonPictures(figure->pose()).size());
}

}  // namespace
