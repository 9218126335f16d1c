#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <utility>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/sdl/sdl_backend.h"
#include "render_test_support.h"
#include "support/engine_fixture.h"

namespace {

using engine::Bitmap;
using engine::Rgba8;

// A small known scene drawn by SDL's software renderer off-screen, checked at a few pixels.
class ScreenshotTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::Screen::setSize(200, 100);
    engine::SdlBackendOptions o;
    o.width = 200;
    o.height = 100;
    o.offscreen = true;
    std::string err;
    sdl = engine::createSdlBackend(o, &err);
    ASSERT_TRUE(sdl) << err;
    engine::RenderSystem::of(eng()).setBackend(sdl);
  }
  Bitmap shot() {
    auto img = sdl->capture();
    EXPECT_TRUE(img);
    return img ? *img : Bitmap();
  }
  // Pixel at screen (x, y), origin bottom-left like the rest of the engine.
  static Rgba8 at(const Bitmap& img, int x, int y) { return img.at(x, img.height - 1 - y); }
  std::shared_ptr<engine::RenderBackend> sdl;
};

TEST_F(ScreenshotTest, AKnownSceneLandsOnTheExpectedPixels) {
  // Camera: 10 units tall over 100 px, so 10 px a unit; world (0, 0) is screen (100, 50).
  spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#102030"}]})");
  spawn(R"({"name": "Red", "position": [-5, 0], "components": [{"type": "SpriteRenderer", "sprite": "Square",
            "size": [4, 4], "color": "#FF0000"}]})");
  spawn(R"({"name": "Blue", "position": [-3, 0], "components": [{"type": "SpriteRenderer", "sprite": "Circle",
            "size": [2, 2], "color": "#0000FF", "sortingOrder": 1}]})");
  spawn(R"({"name": "Half", "position": [5, 0], "components": [{"type": "SpriteRenderer", "sprite": "Square",
            "size": [2, 2], "color": "#FFFFFF80"}]})");
  spawn(R"({"name": "Line", "components": [{"type": "LineRenderer", "startWidth": 0.6, "endWidth": 0.6,
            "positions": [[-1, 3], [3, 3]], "colorGradient": {"colorKeys": [{"color": "#00FF00", "time": 0},
            {"color": "#00FF00", "time": 1}]}}]})");
  frames(2);
  Bitmap img = shot();
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 100);
  EXPECT_EQ(at(img, 2, 2), (Rgba8{0x10, 0x20, 0x30, 255}));       // background
  EXPECT_EQ(at(img, 35, 50), (Rgba8{255, 0, 0, 255}));             // the red square's left half
  EXPECT_EQ(at(img, 70, 50), (Rgba8{0, 0, 255, 255}));             // the circle, drawn over the square
  EXPECT_EQ(at(img, 60, 65), (Rgba8{255, 0, 0, 255}));             // above the circle, inside the square
  Rgba8 half = at(img, 150, 50);                                   // white at half alpha over the background
  EXPECT_NEAR(half.r, (255 + 0x10) / 2, 2);
  EXPECT_NEAR(half.b, (255 + 0x30) / 2, 2);
  EXPECT_EQ(at(img, 110, 80), (Rgba8{0, 255, 0, 255}));            // the line at y = 3
  EXPECT_EQ(at(img, 110, 86), (Rgba8{0x10, 0x20, 0x30, 255}));     // just past its half width
}

TEST_F(ScreenshotTest, DrawSourcesClipAndTextAppear) {
  spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]})");
  spawn(R"({"name": "Title", "position": [0, 2], "components": [{"type": "TextRenderer", "text": "Velgard 等级",
            "fontSize": 2, "color": "#FFFFFF"}]})");
  auto& rs = engine::RenderSystem::of(eng());
  rs.addDrawSource(0, [](engine::DrawList& l) {
    l.pushClip({}, {0, 0, 50, 20});
    l.rect({}, {0, 0, 200, 100}, engine::Color(1, 1, 0, 1));  // clipped to the corner
    l.popClip();
    l.rectOutline({}, {150, 0, 50, 20}, engine::Color(0, 1, 1, 1), 4);
    // The same run twice in one frame, in two colours: each keeps its own.
    l.text({}, {0, 50}, "MM", 20, engine::Color(1, 0, 0, 1));
    l.text({}, {100, 50}, "MM", 20, engine::Color(0, 1, 0, 1));
  });
  frames(2);
  Bitmap img = shot();
  EXPECT_EQ(at(img, 10, 10), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(at(img, 60, 10), (Rgba8{0, 0, 0, 255}));   // outside the clip
  EXPECT_EQ(at(img, 149, 10), (Rgba8{0, 255, 255, 255}));  // the outline's left edge (148..152)
  Rgba8 rim = at(img, 151, 10);                              // its inner rim: anti-aliased, partly covered
  EXPECT_GT(rim.g, 0);
  EXPECT_LT(rim.g, 255);
  EXPECT_EQ(at(img, 175, 10), (Rgba8{0, 0, 0, 255}));  // its hollow middle
  int red = 0, green = 0;
  for (int y = 30; y < 50; ++y)
    for (int x = 0; x < 60; ++x) {
      red += at(img, x, y).r > 200 && at(img, x, y).g < 50;
      green += at(img, x + 100, y).g > 200 && at(img, x + 100, y).r < 50;
    }
  EXPECT_GT(red, 30);
  EXPECT_GT(green, 30);
  // The title covers the band y 60..80 px; count lit pixels there, left (Latin) and right (Chinese).
  int left = 0, right = 0;
  for (int y = 60; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (at(img, x, y).r > 128) (x < 120 ? left : right)++;
  EXPECT_GT(left, 40);
  EXPECT_GT(right, 40);
}

}  // namespace

namespace {

// Soft discs come from falloff textures: full colour at the centre, fading through the rim, a
// little beyond the disc's own edge; SVG pictures land in their box.
TEST_F(ScreenshotTest, SoftDiscsFadeAndPicturesFillTheirBox) {
  spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]})");
  spawn(R"({"name": "Blob", "position": [-5, 0], "components": [{"type": "SpriteRenderer", "sprite": "SoftBlob",
            "size": [4, 4], "color": "#FF0000"}]})");
  spawn(R"({"name": "Coin", "position": [5, 0], "components": [{"type": "SpriteRenderer", "sprite": "Coin",
            "size": [4, 4]}]})");
  frames(2);
  Bitmap img = shot();
  Rgba8 centre = at(img, 50, 50), rim = at(img, 50 + 19, 50), beyond = at(img, 50 + 23, 50);
  EXPECT_GT(centre.r, 240);
  EXPECT_GT(rim.r, 10);
  EXPECT_LT(rim.r, centre.r);
  EXPECT_LT(beyond.r, rim.r);
  Rgba8 coin = at(img, 150, 50);  // the coin's middle: gold, not the background
  EXPECT_GT(coin.r, 150);
  EXPECT_GT(coin.g, 100);
  EXPECT_EQ(at(img, 150 + 25, 50), (Rgba8{0, 0, 0, 255}));  // outside its box
}

// The software renderer blits an upright soft disc and fills a large opaque upright box directly
// instead of through triangles; a turned disc still goes through triangles. Both must look alike.
TEST_F(ScreenshotTest, UprightAndTurnedSoftDiscsFadeAlike) {
  spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]})");
  spawn(R"({"name": "Upright", "position": [-5, 0], "components": [{"type": "SpriteRenderer", "sprite": "SoftBlob",
            "size": [4, 4], "color": "#40C0FF"}]})");
  spawn(R"({"name": "Turned", "position": [5, 0], "rotation": 30, "components": [{"type": "SpriteRenderer",
            "sprite": "SoftBlob", "size": [4, 4], "color": "#40C0FF"}]})");
  frames(2);
  Bitmap img = shot();
  // The discs are centred on the pixel corner (50, 50): pixel 50 + d mirrors pixel 49 - d. Triangles
  // sample a pixel or two off centre; the blit lands on whole pixels, so within one pixel's step of
  // the fade (about 20) of centred, and fades as far.
  for (int d : {0, 8, 14, 18, 20, 22, 26}) {
    for (auto [dx, dy] : {std::pair{d, 0}, std::pair{0, d}, std::pair{-d, 0}, std::pair{0, -d}}) {
      Rgba8 up = at(img, 50 + dx, 50 + dy), mirrored = at(img, 49 - dx, 49 - dy), turned = at(img, 150 + dx, 50 + dy);
      EXPECT_NEAR(up.b, mirrored.b, 20) << "offset (" << dx << ", " << dy << ")";
      EXPECT_NEAR(up.b, turned.b, 36) << "offset (" << dx << ", " << dy << ")";
      EXPECT_NEAR(up.g, turned.g, 36) << "offset (" << dx << ", " << dy << ")";
    }
  }
  EXPECT_GT(at(img, 50, 50).b, 240);  // tinted by the sprite's colour, not white
  EXPECT_LT(at(img, 50, 50).r, 0x50);
}

TEST_F(ScreenshotTest, ALargeOpaqueBoxCoversItsPixelsAndNoMore) {
  spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]})");
  // 6 x 4 units at (0.25, 0): screen x 72.5 .. 132.5, y 30 .. 70.
  spawn(R"({"name": "Box", "position": [0.25, 0], "components": [{"type": "SpriteRenderer", "sprite": "Square",
            "size": [6, 4], "color": "#C08040"}]})");
  frames(2);
  Bitmap img = shot();
  const Rgba8 box{0xC0, 0x80, 0x40, 255}, none{0, 0, 0, 255};
  EXPECT_EQ(at(img, 74, 31), box);
  EXPECT_EQ(at(img, 131, 68), box);
  EXPECT_EQ(at(img, 71, 50), none);
  EXPECT_EQ(at(img, 134, 50), none);
  EXPECT_EQ(at(img, 100, 28), none);
  EXPECT_EQ(at(img, 100, 71), none);
}

// A picture far larger than the screen (a level backdrop) is rendered for the part on screen, pixel
// for pixel; when it moves, the last part is shifted into place until it is rendered again.
TEST_F(ScreenshotTest, ABackdropShowsItsPartOnScreenPixelForPixel) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "wall.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"
      viewBox="0 0 400 300"><rect width="200" height="300" fill="#FF0000"/><rect x="200" width="200" height="300"
      fill="#0000FF"/><rect y="140" width="400" height="20" fill="#FFFFFF"/></svg>)";
  const std::string wall = (dir.path() / "wall.svg").string();
  auto draw = [&](float x) {
    engine::DrawList list(200, 100, engine::Color::black());
    // 400 x 300 with its top at screen y 200: document (dx, dy) is screen (dx + x, 200 - dy).
    list.image({}, {x, -100, 400, 300}, wall);
    sdl->renderFrame(list);
    return shot();
  };
  Bitmap img = draw(-100);
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  EXPECT_EQ(at(img, 99, 80), red);  // document x 199
  EXPECT_EQ(at(img, 100, 80), blue);  // document x 200: the edge lands on its pixel
  EXPECT_EQ(at(img, 50, 50), white);  // document y 150, in the band
  EXPECT_EQ(at(img, 150, 20), blue);
  // Ten pixels to the right: shifted into place at once, and rendered again a few frames later.
  for (int frame = 0; frame < 12; ++frame) {
    img = draw(-90);
    EXPECT_EQ(at(img, 108, 80), red) << frame;
    EXPECT_EQ(at(img, 111, 80), blue) << frame;
  }
  EXPECT_EQ(at(img, 109, 80), red);
  EXPECT_EQ(at(img, 110, 80), blue);
}

}  // namespace

namespace {

// Shapes drawn again are copied from a texture of their pixels and tints drawn again get a
// falloff of their own: the frames after the first must look like the first, drawn as triangles.
struct RepeatRow {
  const char* name;
  std::function<void(engine::DrawList&)> draw;
};

void PrintTo(const RepeatRow& row, std::ostream* os) { *os << row.name; }

class RepeatedFrameTest : public ScreenshotTest, public testing::WithParamInterface<RepeatRow> {};

engine::DrawCommand stone(float x, float y, engine::Color fill, float turn = 0) {
  engine::DrawCommand c;
  c.kind = engine::DrawKind::RoundedRect;
  c.transform.a = std::cos(turn), c.transform.b = std::sin(turn), c.transform.c = -std::sin(turn);
  c.transform.d = std::cos(turn), c.transform.tx = x, c.transform.ty = y;
  c.rect = {-11, -11, 22, 22};
  c.radius = 5;
  c.fill = fill;
  c.outlineWidth = 1.5f;
  c.outline = engine::Color(0.2f, 0.15f, 0.1f, 1);
  return c;
}

const engine::Color kGrey(0.54f, 0.5f, 0.47f, 1), kBlue(0.25f, 0.65f, 0.94f, 0.88f);

TEST_P(RepeatedFrameTest, LaterFramesLookLikeTheFirst) {
  auto draw = [&] {
    engine::DrawList list(200, 100, engine::Color(0.1f, 0.3f, 0.2f, 1));
    list.rect({}, {0, 0, 200, 100}, engine::Color(0.3f, 0.6f, 0.4f, 0.5f));  // blended under the shapes
    GetParam().draw(list);
    sdl->renderFrame(list);
    return shot();
  };
  const Bitmap first = draw();
  for (int frame = 1; frame < 4; ++frame) {
    const Bitmap later = draw();
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < first.height; ++y)
      for (int x = 0; x < first.width; ++x) {
        const Rgba8 a = first.at(x, y), b = later.at(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (d > worst) worst = d, wx = x, wy = y;
      }
    // Dividing a fringe's colour back out of its coverage rounds by a few levels, no more.
    EXPECT_LE(worst, 8) << "frame " << frame << " at (" << wx << ", " << wy << ")";
  }
}

const RepeatRow kRepeatRows[] = {
    {"StonesAtSubPixelOffsets",
     [](engine::DrawList& l) {
       for (int i = 0; i < 6; ++i) l.shape(stone(20.3f + 27.6f * i, 50.7f + 0.25f * i, kGrey));
     }},
    {"TurnedStonesOverlapInOrder",
     [](engine::DrawList& l) {
       l.shape(stone(60.5f, 50.5f, kGrey, 0.4f));
       l.shape(stone(72.2f, 56.1f, engine::Color(0.8f, 0.2f, 0.2f, 1), -0.3f));
       l.rect({}, {66, 40, 30, 12}, engine::Color(1, 1, 1, 0.4f));  // over both
       // Far larger than any kept shape: always triangles, so it must be drawn before what follows.
       l.rect({}, {-200, -100, 600, 300}, engine::Color(0.9f, 0.9f, 0.2f, 0.3f));
       l.shape(stone(80.5f, 44.5f, kGrey, 0.4f));
     }},
    {"ClippedAndPartlyOffTheScreen",
     [](engine::DrawList& l) {
       l.shape(stone(-4.6f, 50.2f, kGrey));
       l.shape(stone(196.3f, 3.4f, kGrey));
       l.pushClip({}, {100, 0, 100, 55});
       l.shape(stone(120.4f, 55.6f, kGrey));  // its own shape: kept while the clip is on
       l.popClip();
       l.shape(stone(150.4f, 55.0f, kGrey));
     }},
    {"EllipsesLinesAndPolygons",
     [](engine::DrawList& l) {
       l.ellipse({}, {30.3f, 20.6f, 14, 14}, engine::Color(0.91f, 0.93f, 0.95f, 0.3f));
       l.lineStrip({}, {{60.2f, 20.5f}, {90.7f, 70.1f}, {120.4f, 30.3f}}, {3.5f}, {engine::Color(0.6f, 0.4f, 0.2f, 1)});
       l.polygon({}, {{140.5f, 20.5f}, {180.2f, 25.1f}, {160.8f, 80.4f}}, engine::Color(0.2f, 0.2f, 0.8f, 0.7f));
     }},
    {"OverlappingSoftDiscsOfOneTint",
     [](engine::DrawList& l) {
       for (int i = 0; i < 8; ++i) {
         engine::DrawCommand c;
         c.kind = engine::DrawKind::Ellipse;
         c.rect = {30.f + 15 * i, 30.f + 3 * (i % 3), 40, 40};
         c.fill = i % 2 ? kBlue : engine::Color(1, 0.42f, 0.17f, 0.94f);
         c.soft = 0.7f;
         l.shape(c);
       }
     }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, RepeatedFrameTest, testing::ValuesIn(kRepeatRows),
                         [](const testing::TestParamInfo<RepeatRow>& info) { return std::string(info.param.name); });

}  // namespace
