/*
 * Builds small canvases from JSON, asks the render system for a frame's draw list, and checks the
 * kinds, order, rectangles and colours of its commands. In the tests canvas() spawns the nodes,
 * frame() collects the commands, and kinds() and screenRect() reduce them to something comparable.
 * Expected pixels start from the canvas centre at (360, 640): a w x h box at (x, y) has its lower
 * corner at (360 + x - w / 2, 640 + y - h / 2).
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace engine;
using engine::DrawKind;

namespace {

class UiDrawingTest : public ui_testing::UiTest {
 protected:
  // Builds straight from the current state without stepping the engine, so a field written just
  // before the call already counts. A list taken earlier does not follow such a change and has to
  // be built again.
  DrawList frame() {
    DrawList list;
    RenderSystem::of(eng()).buildFrame(list);
    return list;
  }
  static std::vector<DrawKind> kinds(const DrawList& l) {
    std::vector<DrawKind> k;
    for (auto& c : l.commands()) k.push_back(c.kind);
    return k;
  }
  // A shape's rectangle is in the command's own space and needs its transform; clip rectangles are
  // compared directly in screen pixels.
  static Rect screenRect(const DrawCommand& c) { return transformedBounds(c.transform, c.rect); }
};

void expectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST_F(UiDrawingTest, CanvasesPaintInSortingOrderWithGroupAlpha) {
  // Spawned first but sorted last (10 against -1), so creation order alone would give the wrong
  // sequence.
  canvas(box("top", 0, 0, 100, 50, R"({"type": "Image", "color": "#FF0000"})"), 10);
  auto low = canvas(box("low", 100, 0, 20, 20, R"({"type": "Image", "color": [0, 0, 1, 1]}, {"type": "CanvasGroup", "alpha": 0.5})"), -1);
  auto f = frame();
  ASSERT_EQ(kinds(f), (std::vector<DrawKind>{DrawKind::Rect, DrawKind::Rect}));
  const auto& blue = f.commands()[0];
  // The image's alpha of 1 times the group's 0.5.
  EXPECT_EQ(blue.fill, (Color{0, 0, 1, 0.5f}));
  expectRect(screenRect(blue), {360 + 90, 640 - 10, 20, 20});
  EXPECT_EQ(f.commands()[1].fill, (Color{1, 0, 0, 1}));
  expectRect(screenRect(f.commands()[1]), {310, 615, 100, 50});
  low->transform().find("low")->gameObject().getComponent<CanvasGroup>()->alpha = 0;  // faded out: not drawn
  EXPECT_EQ(frame().commands().size(), 1u);
}

TEST_F(UiDrawingTest, MasksClipWhatLiesBelowThem) {
  canvas(box("view", 0, 0, 100, 100, R"({"type": "RectMask"})",
             box("a", 0, 0, 100, 300, R"({"type": "Image"})") + "," + box("b", 0, 0, 10, 10, R"({"type": "Image"})")) +
         "," + box("after", 0, 0, 10, 10, R"({"type": "Image"})"));
  auto f = frame();
  // One clip pair encloses both children of the mask, which draws nothing itself. "after" must
  // come behind the pop, or it would be clipped too.
  ASSERT_EQ(kinds(f), (std::vector<DrawKind>{DrawKind::PushClip, DrawKind::Rect, DrawKind::Rect, DrawKind::PopClip,
                                             DrawKind::Rect}));
  expectRect(f.commands()[0].clip, {310, 590, 100, 100});
}

TEST_F(UiDrawingTest, HorizontalFillClipsRadialFillDrawsTheSector) {
  auto root = canvas(box("bar", 0, 0, 200, 20, R"({"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                                    "fillAmount": 0.25})"));
  auto f = frame();
  ASSERT_EQ(kinds(f), (std::vector<DrawKind>{DrawKind::PushClip, DrawKind::Rect, DrawKind::PopClip}));
  // A quarter of 200 pixels is 50, measured from the bar's left edge at 360 - 100 = 260.
  expectRect(f.commands()[0].clip, {260, 630, 50, 20});
  auto* img = root->transform().find("bar")->gameObject().getComponent<Image>();
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.5f;
  f = frame();
  // The radial fill uses no clip: half a turn comes out as two polygons.
  ASSERT_EQ(kinds(f), (std::vector<DrawKind>{DrawKind::Polygon, DrawKind::Polygon}));
  img->fillAmount = -0.2f;  // kept as written, drawn as empty
  EXPECT_TRUE(frame().commands().empty());
  EXPECT_EQ(img->fillAmount, -0.2f);
}

TEST_F(UiDrawingTest, ASpriteImageDrawsTheSpritesShapeOverTheRect) {
  canvas(box("ball", 0, 0, 80, 80, R"({"type": "Image", "sprite": "Circle", "color": [1, 1, 1, 0.5]})"));
  auto f = frame();
  ASSERT_EQ(f.commands().size(), 1u);
  EXPECT_EQ(f.commands()[0].kind, DrawKind::Ellipse);
  expectRect(screenRect(f.commands()[0]), {320, 600, 80, 80});
  // The tint's alpha multiplies the sprite's own, which is looked up so that the test holds for
  // whatever alpha the sprite has.
  EXPECT_FLOAT_EQ(f.commands()[0].fill.a, 0.5f * findSprite("Circle")->color.a);
}

TEST_F(UiDrawingTest, LabelsDrawTheirRunsWithColourTags) {
  canvas(box("text", 0, 0, 400, 100,
             R"({"type": "Label", "text": "Level <color=#FF0000>3</color> 关卡", "fontSize": 20, "color": [1, 1, 1, 0.5]})"));
  auto f = frame();
  std::vector<std::string> texts;
  std::vector<Color> colours;
  for (auto& c : f.commands())
    if (c.kind == DrawKind::Text) {
      texts.push_back(c.text);
      colours.push_back(c.fill);
    }
  // The tag splits the text into three runs and is not drawn itself; the spaces around it stay
  // with the outer runs.
  EXPECT_EQ(texts, (std::vector<std::string>{"Level ", "3", " 关卡"}));
  // The tag gives only red, green and blue, so the run keeps the label's alpha of 0.5.
  EXPECT_EQ(colours[1], (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(colours[0], (Color{1, 1, 1, 0.5f}));
}

TEST_F(UiDrawingTest, ARawImageTilesItsTextureByTheUvRect) {
  auto root = canvas(box("bg", 0, 0, 200, 100, R"({"type": "RawImage", "texture": "Square", "uvRect": [0.5, 0, 2, 1]})"));
  auto* raw = root->transform().find("bg")->gameObject().getComponent<RawImage>();
  // Two tiles across, starting half a tile in: tiles at uv 0, 1, 2 are partly or wholly visible.
  auto tiles = raw->visibleTiles();
  ASSERT_EQ(tiles.size(), 3u);
  // Two tiles over 200 pixels are 100 each; starting half a tile in puts the first at -100 - 50 =
  // -150.
  EXPECT_EQ(tiles[0], (Rect{-150, -50, 100, 100}));
  EXPECT_EQ(tiles[2], (Rect{50, -50, 100, 100}));
  auto f = frame();
  EXPECT_EQ(f.commands().front().kind, DrawKind::PushClip);
  // The outer tiles overhang the rectangle, so the three are wrapped in a clip: push, three tiles,
  // pop.
  EXPECT_EQ(f.commands().size(), 5u);
}

}  // namespace
