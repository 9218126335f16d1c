/*
 * Checks how a canvas finds its scale, its place and its sorting order. One test calls the scaler
 * directly; the others spawn objects from JSON, change the screen, the camera or a flag, and read
 * sizes, positions and layers back. Changes of screen or camera are followed by frames(1), because
 * the canvas takes them up during a frame. The expected numbers rest on a fixture screen of 720 by
 * 1280, whose centre is (360, 640).
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class CanvasTest : public ui_testing::UiTest {};

TEST_F(CanvasTest, ScaleFactorFollowsTheReferenceResolution) {
  struct Row {
    Vec2 screen;
    float match;
    float factor;
  };
  // The 1440x640 rows have a width ratio of 2 and a height ratio of 0.5. Match 0 takes the width,
  // match 1 the height, and 0.5 must give 1, the geometric blend; a plain average would give 1.25.
  std::vector<Row> rows = {
      {{720, 1280}, 0.5f, 1},     {{1440, 2560}, 0.5f, 2},  {{360, 640}, 0, 0.5f},
      {{1440, 640}, 0.5f, 1},     {{1440, 640}, 0, 2},      {{1440, 640}, 1, 0.5f},
  };
  CanvasScaler s;
  for (const auto& r : rows) {
    s.matchWidthOrHeight = r.match;
    EXPECT_NEAR(s.factorFor(r.screen), r.factor, 1e-5f) << r.screen.x << "x" << r.screen.y << " match " << r.match;
  }
  s.scaleMode = CanvasScaleMode::ConstantPixelSize;
  s.scaleFactor = 3;
  // A 1x1 screen shows that this mode ignores the screen size.
  EXPECT_EQ(s.factorFor({1, 1}), 3);
}

TEST_F(CanvasTest, AnOverlayCanvasFillsTheScreenAndFollowsItsSize) {
  auto root = spawn(R"({"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1}]})");
  auto& r = *root->getComponent<RectTransform>();  // made by the canvas when missing
  EXPECT_EQ(r.size(), (Vec2{720, 1280}));
  EXPECT_EQ(root->transform().position(), (Vec3{360, 640, 0}));
  Screen::setSize(1080, 1920);
  frames(1);
  // Match 1 uses the height alone: 1920 / 1280 = 1.5. The width in canvas units is then 1080 / 1.5
  // = 720, so the size stays put while the world corners grow to the new screen.
  EXPECT_NEAR(root->getComponent<Canvas>()->scaleFactor(), 1.5f, 1e-5f);
  EXPECT_NEAR(r.size().x, 720, 1e-3f);
  EXPECT_EQ(root->transform().position(), (Vec3{540, 960, 0}));
  auto c = r.worldCorners();
  EXPECT_NEAR(c[2].x, 1080, 1e-3f);
  EXPECT_NEAR(c[2].y, 1920, 1e-3f);
}

TEST_F(CanvasTest, ACameraCanvasStandsInTheCamerasView) {
  auto cam = spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [3, 4, -10],
                       "components": [{"type": "Camera", "orthographicSize": 6.4}]})");
  auto root = spawn(R"({"name": "Canvas", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 5}],
    "children": [{"name": "Box", "components": [{"type": "RectTransform", "sizeDelta": [100, 100],
                  "anchoredPosition": [50, 0]}]}]})");
  auto* canvas = root->getComponent<Canvas>();
  canvas->worldCamera = cam->getComponent<Camera>();
  frames(1);
  // 1280 pixels show 12.8 world units: 100 pixels per unit.
  EXPECT_NEAR(root->transform().position().x, 3, 1e-4f);
  // Camera z -10 plus the plane distance 5.
  EXPECT_NEAR(root->transform().position().z, -5, 1e-4f);
  EXPECT_NEAR(root->transform().localScale().x, 0.01f, 1e-6f);
  auto box = root->transform().find("Box")->gameObject().getComponent<RectTransform>();
  auto c = box->worldCorners();
  EXPECT_NEAR(c[0].x, 3.0f, 1e-4f);  // 50 - 50 canvas units right of the centre
  EXPECT_NEAR(c[2].x, 4.0f, 1e-4f);
  // The box covers 0 to 100 pixels right of the centre, so 60 to the right is a hit and 10 to the
  // left is a miss.
  EXPECT_TRUE(box->containsScreenPoint({360 + 60, 640}));
  EXPECT_FALSE(box->containsScreenPoint({360 - 10, 640}));
  Vec3 world;
  ASSERT_TRUE(canvas->screenToWorld({360, 740}, world));
  // Screen y 740 is 100 pixels above the centre, one world unit over the camera's y of 4.
  EXPECT_NEAR(world.y, 5, 1e-4f);
  // Without its camera the canvas is an overlay again.
  canvas->worldCamera.reset();
  frames(1);
  EXPECT_EQ(root->transform().position(), (Vec3{360, 640, 0}));
}

TEST_F(CanvasTest, LayersSortCameraCanvasesBelowOverlaysThenByOrder) {
  auto cam = spawn(R"({"name": "Cam", "components": [{"type": "Camera"}]})");
  auto a = canvas(ui_testing::UiTest::box("a", 0, 0, 10, 10, R"({"type": "Image"})"), 50);
  auto b = canvas(ui_testing::UiTest::box("b", 0, 0, 10, 10, R"({"type": "Image"})"), -5);
  auto c = spawn(R"({"name": "World", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 100}]})");
  c->getComponent<Canvas>()->worldCamera = cam->getComponent<Camera>();
  std::vector<std::string> names;
  for (auto& layer : ui().layers()) names.push_back(layer.canvas->gameObject().name() + "/" +
                                                    (layer.elements.empty() ? "" : layer.elements[0].graphic->gameObject().name()));
  // Back to front: the camera canvas comes first in spite of its order of 100, then the overlays
  // by order, -5 before 50. "World/" has no element name because that canvas holds no graphic.
  EXPECT_EQ(names, (std::vector<std::string>{"World/", "Canvas/b", "Canvas/a"}));
  a->setActive(false);
  // No frame runs after setActive, so layers() has to leave out the inactive canvas at once.
  EXPECT_EQ(ui().layers().size(), 2u);
}

}  // namespace
