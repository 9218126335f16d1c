#include <gtest/gtest.h>

#include "engine/render/text_layout.h"
#include "engine/render/sdl/ttf_font.h"

namespace {

using engine::Vec2;
using namespace engine;

std::vector<std::string> lines(const TextLayout& l) {
  // Runs grouped by their top, in order: one string per line.
  std::vector<std::string> out;
  float top = 1e9f;
  for (auto& r : l.runs) {
    if (out.empty() || r.topLeft.y != top) {
      out.emplace_back();
      top = r.topLeft.y;
    }
    out.back() += r.text;
  }
  return out;
}

TEST(TextLayout, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
  FixedFontMetrics font;  // narrow 0.5 em, wide 1 em
  TextStyle s;
  s.size = 10;
  struct Row {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"pull the pin", 55, {"pull the", "pin"}},                        // "pull the " is 45, "pin" 15 more
      {"pull the pin", 0, {"pull the pin"}},                            // no width: no wrapping
      {"拔针救人拔针", 35, {"拔针救", "人拔针"}},                      // 10 per character
      {"Level 等级十二", 50, {"Level 等级", "十二"}},                     // "Level " 30, then 10 a character
      {"abcdefghijkl", 30, {"abcdef", "ghijkl"}},                       // one long word breaks by character
      {"a\n\nb", 100, {"a", "b"}},                                       // an empty line keeps its height
      {"<color=red>Vel</color>gard is", 40, {"Velgard", "is"}},          // a word across a style change
      {"one   two", 30, {"one", "two"}},                                 // spaces at a wrap are dropped
  };
  for (auto& r : rows) {
    auto l = layoutText(r.text, s, {r.width, 0}, font);
    EXPECT_EQ(lines(l), r.lines) << r.text;
  }
  auto blank = layoutText("a\n\nb", s, {100, 0}, font);
  EXPECT_EQ(blank.lineCount, 3);
  EXPECT_FLOAT_EQ(blank.size.y, 36);  // three lines of 1.2 em
}

TEST(TextLayout, AlignsInTheBox) {
  FixedFontMetrics font;
  TextStyle s;
  s.size = 10;  // "ab" is 10 wide, a line 12 high
  struct Row {
    TextAlignment a;
    Vec2 topLeft;
  };
  const Row rows[] = {{TextAlignment::TopLeft, {0, 0}},       {TextAlignment::Top, {45, 0}},
                      {TextAlignment::TopRight, {90, 0}},     {TextAlignment::Left, {0, -19}},
                      {TextAlignment::Center, {45, -19}},     {TextAlignment::Right, {90, -19}},
                      {TextAlignment::BottomLeft, {0, -38}},  {TextAlignment::Bottom, {45, -38}},
                      {TextAlignment::BottomRight, {90, -38}}};
  for (auto& r : rows) {
    s.alignment = r.a;
    auto l = layoutText("ab", s, {100, 50}, font);
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_FLOAT_EQ(l.runs[0].topLeft.x, r.topLeft.x) << int(r.a);
    EXPECT_FLOAT_EQ(l.runs[0].topLeft.y, r.topLeft.y) << int(r.a);
  }
}

TEST(TextLayout, RunsCarryTheirStyleAndShareABaseline) {
  FixedFontMetrics font;
  TextStyle s;
  s.size = 10;
  s.color = engine::Color::white();
  auto l = layoutText("a<size=20><color=#FF0000>B</color></size>c", s, {0, 0}, font);
  ASSERT_EQ(l.runs.size(), 3u);
  EXPECT_EQ(l.runs[1].color, engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(l.runs[1].size, 20);
  // The big run's top is the line top; the small ones sit lower by the ascent difference.
  EXPECT_FLOAT_EQ(l.runs[1].topLeft.y, 0);
  EXPECT_FLOAT_EQ(l.runs[0].topLeft.y, -(0.9f * 20 - 0.9f * 10));
  EXPECT_FLOAT_EQ(l.runs[2].topLeft.x, 5 + 10);
  EXPECT_FLOAT_EQ(l.size.y, 24);  // the line is as tall as its tallest run
}

TEST(TtfFont, TheCjkFontMeasuresAndDrawsChineseAndEnglish) {
  auto& font = TtfFont::shared();
  ASSERT_TRUE(font.available()) << "install fonts-wqy-microhei";
  // Chinese glyphs are about one em wide; Latin ones narrower; both draw visible pixels.
  float han = font.measure("等级", 32);
  EXPECT_NEAR(han, 64, 8);
  float latin = font.measure("Velgard", 32);
  EXPECT_GT(latin, 50);
  EXPECT_LT(latin, 7 * 32);
  for (const char* text : {"等级", "Velgard"}) {
    Bitmap img = font.rasterize(text, 32);
    ASSERT_FALSE(img.empty()) << text;
    int inked = 0;
    for (auto& p : img.pixels) inked += p.a > 128;
    EXPECT_GT(inked, 50) << text;
  }
  EXPECT_TRUE(font.rasterize("", 32).empty());
  // Bytes that are not UTF-8 are measured and drawn without failing.
  EXPECT_GE(font.measure("\xFF\xFE", 32), 0);
  font.rasterize("\xFF\xFE", 32);
}

TEST(TtfFont, FallsBackWhenNoFontFileExists) {
  TtfFont none({"/nonexistent/font.ttf"});
  EXPECT_FALSE(none.available());
  EXPECT_FLOAT_EQ(none.measure("ab", 10), FixedFontMetrics().measure("ab", 10));
  EXPECT_TRUE(none.rasterize("ab", 10).empty());
}

}  // namespace
