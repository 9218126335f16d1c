/*
 * Checks an orthographic camera's conversions between screen pixels, world units and viewport
 * fractions, then how the main camera and the view camera are chosen. The base fixture sets a
 * 720x1280 screen before each test and puts that size back afterwards, so the round-trip test is
 * free to resize it for each row.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "render_test_support.h"

namespace {

using engine::Vec3;
using engine::Camera;
using engine::Screen;

class CameraTest : public render_testing::RenderTest {};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  struct Row {
    int sw, sh;
    float x, y, size, rotation;
  };
  const Row rows[] = {{720, 1280, 0, 0, 5, 0},    {720, 1280, 3.5f, -2, 6.4f, 0}, {1280, 720, -10, 4, 2, 0},
                      {720, 1280, 1, 1, 5, 30},   {300, 300, 0, 0, 0.5f, -90}};
  for (auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sw << "x" << r.sh << " at " << r.x << "," << r.y << " size " << r.size);
    Screen::setSize(r.sw, r.sh);
    auto go = camera(r.x, r.y, r.size);
    go->transform().setRotation(r.rotation);
    Camera& cam = *go->getComponent<Camera>();
    // Two opposite corners and an off-centre fractional pixel, so a swapped axis or a rounded
    // coordinate would show.
    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{float(r.sw), float(r.sh), 10}, Vec3{123.5f, 77.25f, 10}}) {
      Vec3 w = cam.screenToWorldPoint(s);
      Vec3 back = cam.worldToScreenPoint(w);
      EXPECT_NEAR(back.x, s.x, 1e-2f);
      EXPECT_NEAR(back.y, s.y, 1e-2f);
      EXPECT_NEAR(w.z, 0, 1e-4f);  // 10 in front of a camera at z -10
    }
    // The screen centre is the camera's position.
    Vec3 c = cam.screenToWorldPoint({r.sw / 2.f, r.sh / 2.f, 0});
    EXPECT_NEAR(c.x, r.x, 1e-3f);
    EXPECT_NEAR(c.y, r.y, 1e-3f);
    // Removes this row's camera before the next row spawns another with the same tag.
    engine::destroyImmediate(*go);
  }
}

TEST_F(CameraTest, SizeIsHalfTheHeightAndTheWidthFollowsTheAspect) {
  Camera& cam = *camera(2, 1, 6.4f)->getComponent<Camera>();
  Vec3 topRight = cam.screenToWorldPoint({720, 1280, 0});
  // 6.4 * 720 / 1280 is 3.6, so the right edge is at x 5.6 and the top at y 7.4.
  EXPECT_NEAR(topRight.x, 2 + 6.4f * 720 / 1280, 1e-4f);
  EXPECT_NEAR(topRight.y, 1 + 6.4f, 1e-4f);
  engine::Rect view = cam.viewRect();
  EXPECT_NEAR(view.height, 12.8f, 1e-4f);
  EXPECT_NEAR(view.width, 7.2f, 1e-4f);
  // 1280 pixels over a view 12.8 units high.
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 100);
  Vec3 vp = cam.worldToViewportPoint({2, 1, 0});
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndTheViewFallsBackToAnyCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto plain = spawn(R"({"name": "Ui", "components": [{"type": "Camera", "depth": 5}]})");
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::viewCamera(), plain->getComponent<Camera>());
  auto tagged = camera();
  EXPECT_EQ(Camera::main(), tagged->getComponent<Camera>());
  EXPECT_EQ(Camera::viewCamera(), tagged->getComponent<Camera>());
  // An inactive camera counts for neither lookup: main() ignores it although it is tagged, and
  // once the plain one is destroyed viewCamera() finds nothing.
  tagged->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  engine::destroyImmediate(*plain);
  EXPECT_EQ(Camera::viewCamera(), nullptr);
}

}  // namespace
