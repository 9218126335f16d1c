// The game's boot scene drawn off-screen and written as a PNG, as `velgard --screenshot` does.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl/sdl_backend.h"
#include "support/engine_fixture.h"

namespace {

using engine::Bitmap;
using engine::Rgba8;

class BootScreenshotTest : public testing_support::EngineTest {
 protected:
  static Rgba8 at(const Bitmap& img, int x, int y) { return img.at(x, img.height - 1 - y); }
};

TEST_F(BootScreenshotTest, TheBootSceneRendersToAPngFile) {
  engine::Screen::setSize(720, 1280);
  engine::SdlBackendOptions o;
  o.offscreen = true;
  std::shared_ptr<engine::RenderBackend> sdl = engine::createSdlBackend(o);
  ASSERT_TRUE(sdl);
  engine::RenderSystem::of(eng()).setBackend(sdl);
  auto op = eng().scenes().loadSceneAsync("Boot");
  frames(5);
  ASSERT_TRUE(op->isDone());
  ASSERT_TRUE(op->error().empty()) << op->error();
  ASSERT_NE(engine::Camera::main(), nullptr);
  auto captured = sdl->capture();
  ASSERT_TRUE(captured);
  Bitmap img = *captured;
  testing_support::TempDir dir;
  ASSERT_TRUE(engine::writePng(img, dir.path() / "boot.png"));
  auto back = engine::readPng(dir.path() / "boot.png");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->pixels == img.pixels);
  // Whatever the boot shows at this frame (scene or loading screen), it is a picture, not a blank.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < img.height; y += 8)
    for (int x = 0; x < img.width; x += 8) {
      Rgba8 c = at(img, x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 3u);
}

}  // namespace
