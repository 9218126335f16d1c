// The game's boot scene drawn off-screen and written as a PNG, as `velgard --screenshot` does.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_backend.h"
#include "support/engine_fixture.h"

namespace {

using engine::render::Image;
using engine::render::Rgba8;

class BootScreenshotTest : public testing_support::EngineTest {
 protected:
  static Rgba8 at(const Image& img, int x, int y) { return img.at(x, img.height - 1 - y); }
};

TEST_F(BootScreenshotTest, TheBootSceneRendersToAPngFile) {
  engine::render::Screen::setSize(720, 1280);
  engine::render::SdlBackendOptions o;
  o.offscreen = true;
  auto sdl = engine::render::createSdlBackend(o);
  ASSERT_TRUE(sdl);
  engine::render::RenderSystem::of(eng()).setBackend(sdl);
  auto op = eng().scenes().loadSceneAsync("Boot");
  frames(5);
  ASSERT_TRUE(op->isDone());
  ASSERT_TRUE(op->error().empty()) << op->error();
  ASSERT_NE(engine::render::Camera::main(), nullptr);
  auto captured = sdl->capture();
  ASSERT_TRUE(captured);
  Image img = *captured;
  testing_support::TempDir dir;
  ASSERT_TRUE(engine::render::writePng(img, dir.path() / "boot.png"));
  auto back = engine::render::readPng(dir.path() / "boot.png");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->pixels == img.pixels);
  EXPECT_EQ(at(img, 5, 640), (Rgba8{0x2E, 0x4A, 0x6B, 255}));  // the boot background
  // The title "Velgard" sits around world y 3.6, screen y 640 + 3.6 * 100 = 1000: light pixels.
  int lit = 0;
  for (int y = 960; y < 1040; ++y)
    for (int x = 200; x < 520; ++x) lit += at(img, x, y).r > 200;
  EXPECT_GT(lit, 500);
}

}  // namespace
