/*
 * Rasterizes small SVG documents written to a temporary folder and checks chosen pixels, then
 * renders the pictures in the asset folder and counts their opaque pixels. A test writes its
 * document first, asks for a bitmap at a pixel size and reads the result; a failure comes back as
 * an empty result with a message in err. One test compares a window with the full picture, so both
 * entry points have to agree on scale and origin.
 */
#include "engine/render/svg/svg_raster.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "engine/render/sprite.h"
#include "support/engine_fixture.h"

namespace {

using engine::Rgba8;

// The temporary stream is closed at the end of the statement, so the text is written out before
// the rasterizer opens the file.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// A window of a large document is the same pixels as that part of the whole.
TEST(SvgRaster, AWindowIsThatPartOfTheWhole) {
  testing_support::TempDir dir;
  write(dir.path() / "a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
    <rect x="0" y="0" width="10" height="10" fill="#FF0000"/><rect x="10" y="0" width="10" height="10" fill="#0000FF"/>
    <rect x="0" y="4" width="20" height="2" fill="#FFFFFF"/></svg>)");
  std::string err;
  auto whole = engine::rasterizeSvg(dir.path() / "a.svg", 200, 100, &err);
  auto part = engine::rasterizeSvgWindow(dir.path() / "a.svg", 200, 100, {90, 30, 30, 40}, &err);
  ASSERT_TRUE(whole && part) << err;
  ASSERT_EQ(part->width, 30);
  ASSERT_EQ(part->height, 40);
  // At 10 pixels a unit the colour edge at document x 10 is pixel 100, which is window x 10: the
  // points at x 9 and 10 straddle it, (29, 39) is the window's last pixel and (15, 15) lies in the
  // white band.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{9, 5}, std::pair{10, 5}, std::pair{29, 39}, std::pair{15, 15}})
    EXPECT_EQ(part->at(x, y), whole->at(90 + x, 30 + y)) << x << ", " << y;
  EXPECT_FALSE(engine::rasterizeSvgWindow(dir.path() / "a.svg", 200, 100, {0, 0, 0, 10}, &err));
}

// The document is stretched to the requested size, anti-aliased at its edges, with straight alpha.
TEST(SvgRaster, FitsTheDocumentToTheSizeWithStraightAlpha) {
  testing_support::TempDir dir;
  write(dir.path() / "a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
    <rect x="0" y="0" width="5" height="10" fill="#FF0000"/>
    <rect x="5" y="0" width="5" height="5" fill="#0000FF" fill-opacity="0.5"/>
    <circle cx="7.5" cy="7.5" r="2" fill="#00FF00"/></svg>)");
  std::string err;
  for (int size : {10, 40}) {
    auto img = engine::rasterizeSvg(dir.path() / "a.svg", size, size * 2, &err);
    ASSERT_TRUE(img) << err;
    ASSERT_EQ(img->width, size);
    ASSERT_EQ(img->height, size * 2);
    EXPECT_EQ(img->at(1, size), (Rgba8{255, 0, 0, 255})) << size;                   // left half, stretched tall
    // Premultiplied blue would read about 128 here; straight alpha keeps it at 255.
    Rgba8 half = img->at(size * 3 / 4, size / 2);                                      // top right, half alpha
    EXPECT_NEAR(half.b, 255, 2);
    EXPECT_NEAR(half.a, 128, 2);
    EXPECT_EQ(img->at(size * 3 / 4, size * 3 / 2), (Rgba8{0, 255, 0, 255})) << size;  // the circle's centre
    EXPECT_EQ(img->at(size - 1, size * 2 - 1).a, 0) << size;                          // outside the circle
  }
  // A circle edge is anti-aliased: some pixels are partly covered.
  auto big = engine::rasterizeSvg(dir.path() / "a.svg", 40, 40, &err);
  ASSERT_TRUE(big);
  int partial = 0;
  // Only the circle has any green, so the half-transparent blue area cannot be counted as an edge.
  for (auto p : big->pixels) partial += p.g > 0 && p.a > 0 && p.a < 255;
  EXPECT_GT(partial, 4);
}

TEST(SvgRaster, BadFilesAndSizesAreReportedNotThrown) {
  testing_support::TempDir dir;
  write(dir.path() / "bad.svg", "<svg");
  struct Row {
    const char* name;
    std::filesystem::path file;
    int size;
  };
  const Row rows[] = {{"missing", dir.path() / "none.svg", 8}, {"malformed", dir.path() / "bad.svg", 8},
                      {"zero size", dir.path() / "bad.svg", 0}};
  for (const Row& r : rows) {
    // Fresh for each row, so a message left by an earlier one cannot satisfy the check below.
    std::string err;
    EXPECT_FALSE(engine::rasterizeSvg(r.file, r.size, r.size, &err)) << r.name;
    EXPECT_NE(err.find(r.file.filename().string()), std::string::npos) << r.name << ": " << err;
  }
}

}  // namespace

namespace {

// Every picture the game ships renders, and is not blank.
TEST(SvgRaster, EveryShippedPictureRenders) {
  const std::filesystem::path root = VELGARD_ASSET_DIR;
  int pictures = 0;
  for (const auto& e : std::filesystem::directory_iterator(root / "sprites" / "svg")) {
    if (e.path().extension() != ".svg") continue;
    ++pictures;
    std::string err;
    auto img = engine::rasterizeSvg(e.path(), 64, 64, &err);
    ASSERT_TRUE(img) << err;
    int opaque = 0;
    for (auto p : img->pixels) opaque += p.a > 200;
    EXPECT_GT(opaque, 64 * 64 / 10) << e.path().filename();
  }
  // Without this an empty folder would pass, since the loop would have checked nothing.
  EXPECT_GE(pictures, 10);
}

}  // namespace
