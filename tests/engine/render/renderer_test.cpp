/*
 * Checks what renderers put into the recorded frame: draw order, colour mixing, materials, extra
 * draw sources and text layout. The tests spawn objects from JSON, advance frames so that the
 * render system fills the backend, then inspect the commands of the last frame. Many sprites carry
 * a distinct red value as an identity tag, which turns a draw order into a plain list of floats.
 * Drawn output reflects a changed property only after another frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "render_test_support.h"

namespace {

using engine::Color;
using engine::DrawKind;

class RendererTest : public render_testing::RenderTest {
 protected:
  engine::Ref<engine::GameObject> sprite(const std::string& name, const std::string& extra, float z = 0) {
    // The extra text is spliced in right after the sprite name, so it must be empty or begin with
    // a comma.
    return spawn(R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
                 R"(], "components": [{"type": "SpriteRenderer", "sprite": "Square")" + extra + "}]}");
  }
  // Fill colours of the shapes drawn last frame, in order.
  std::vector<float> reds() const {
    // Text commands are skipped, so the list holds shapes alone.
    std::vector<float> out;
    for (auto& c : drawn())
      if (c.kind != DrawKind::Text) out.push_back(c.fill.r);
    return out;
  }
};

TEST_F(RendererTest, SortsByLayerThenOrderThenFartherZFirst) {
  camera();
  // Red channel tags each renderer; sorting layers: Background, Default, Level, Character, ...
  sprite("a", R"(, "color": [0.1, 0, 0, 1], "sortingLayer": "Character")");
  sprite("b", R"(, "color": [0.2, 0, 0, 1], "sortingLayer": "Level", "sortingOrder": 5)");
  sprite("c", R"(, "color": [0.3, 0, 0, 1], "sortingLayer": "Level", "sortingOrder": -1)");
  sprite("d", R"(, "color": [0.4, 0, 0, 1], "sortingLayer": "Background", "sortingOrder": 99)");
  sprite("e", R"(, "color": [0.5, 0, 0, 1], "sortingLayer": "Level", "sortingOrder": 5)", 2);   // farther: first
  sprite("f", R"(, "color": [0.6, 0, 0, 1], "sortingLayer": "Level", "sortingOrder": 5)", 2);   // same: made later
  frames(2);
  // Layer outranks order, so d comes first despite its 99. Within Level, c has the lowest order; e
  // and f at z 2 are 12 from the camera against 10 for b, and go before it. The tie between e and
  // f keeps creation order.
  EXPECT_EQ(reds(), (std::vector<float>{0.4f, 0.3f, 0.5f, 0.6f, 0.2f, 0.1f}));
}

TEST_F(RendererTest, UnknownSortingLayerIsReportedAndDrawnFirst) {
  std::vector<std::string> warnings;
  // The sink captures a local vector by reference, so it has to be removed before this test
  // returns.
  engine::log::setSink([&](engine::LogLevel l, std::string_view t) {
    if (l == engine::LogLevel::Warning) warnings.emplace_back(t);
  });
  camera();
  sprite("a", R"(, "color": [0.7, 0, 0, 1], "sortingLayer": "Default")");
  sprite("b", R"(, "color": [0.8, 0, 0, 1], "sortingLayer": "Nowhere")");
  frames(3);
  engine::log::setSink(nullptr);
  EXPECT_EQ(reds(), (std::vector<float>{0.8f, 0.7f}));
  int about = 0;
  for (auto& w : warnings) about += w.find("Nowhere") != std::string::npos;
  // Three frames were drawn but the layer is named in one warning, so the report is not repeated
  // per frame.
  EXPECT_EQ(about, 1);
}

TEST_F(RendererTest, ColourAlphaMaterialAndFlip) {
  camera();
  auto go = spawn(R"({"name": "g", "position": [1, 2], "scale": [2, 1],
    "components": [{"type": "SpriteRenderer", "sprite": "Gem", "color": "#FF000080",
                    "material": {"color": [0.5, 1, 1, 1]}}]})");
  frames(2);
  ASSERT_EQ(drawn().size(), 1u);
  const auto& c = drawn()[0];
  EXPECT_EQ(c.kind, DrawKind::Polygon);
  // Sprite colour (#3FD0E8) x renderer colour (red, half alpha) x material colour.
  EXPECT_NEAR(c.fill.r, 0x3F / 255.f * 0.5f, 1e-4f);
  EXPECT_NEAR(c.fill.g, 0, 1e-4f);
  EXPECT_NEAR(c.fill.a, 128 / 255.f, 1e-4f);
  // The gem's bottom tip (0, -0.5) lands at world (1, 1.5): screen (488, 832) at 128 px a unit.
  auto* r = go->getComponent<engine::SpriteRenderer>();
  // Fetches the command anew on each call and returns its lowest point on screen, where y grows
  // upwards.
  auto tip = [&] {
    const auto& cmd = drawn()[0];
    engine::Vec2 lowest{0, 1e9f};
    for (auto p : cmd.points) {
      auto s = cmd.transform.apply(engine::Vec3(p));
      if (s.y < lowest.y) lowest = s.xy();
    }
    return lowest;
  };
  // World x 1 is 128 pixels right of the centre at 360, and world y 1.5 is 192 above 640. The x
  // scale of 2 does not move the tip, whose local x is 0.
  EXPECT_NEAR(tip().x, 488, 0.5f);
  EXPECT_NEAR(tip().y, 832, 0.5f);
  r->flipY = true;  // the tip now points up, mirrored about the pivot
  frames(1);
  float highest = -1e9f;
  for (auto p : drawn()[0].points) highest = std::max(highest, drawn()[0].transform.apply(engine::Vec3(p)).y);
  // Mirrored, the tip sits at world y 2.5: 640 + 2.5 * 128 = 960.
  EXPECT_NEAR(highest, 960, 0.5f);
  r->color.a = 0;  // invisible colour: nothing drawn
  frames(1);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(RendererTest, MaterialsArePerRendererUntilShared) {
  auto a = sprite("a", "");
  auto b = sprite("b", "");
  auto* ra = a->getComponent<engine::SpriteRenderer>();
  auto* rb = b->getComponent<engine::SpriteRenderer>();
  auto shared = std::make_shared<engine::Material>();
  shared->setFloat("_RopeLength", 1);
  ra->setSharedMaterial(shared);
  rb->setSharedMaterial(shared);
  // Changed after both assignments and still seen through rb, so the renderers refer to the same
  // material object.
  shared->color = Color(0, 1, 0, 1);
  EXPECT_EQ(rb->sharedMaterial()->color, Color(0, 1, 0, 1));
  // material() makes a private copy; the other renderer keeps the shared one.
  ra->material().setFloat("_RopeLength", 7);
  // A second material() call returns the same private copy, not a new one taken from the shared
  // material.
  EXPECT_FLOAT_EQ(ra->material().getFloat("_RopeLength"), 7);
  EXPECT_FLOAT_EQ(rb->sharedMaterial()->getFloat("_RopeLength"), 1);
  // A name that was never set gives back the caller's default.
  EXPECT_FLOAT_EQ(shared->getFloat("_Missing", -1), -1);
}

TEST_F(RendererTest, DrawSourcesPaintAfterTheWorldInTheirOrder) {
  camera();
  sprite("world", R"(, "color": [0.1, 0, 0, 1])");
  auto& rs = *eng().system<engine::RenderSystem>();
  // Registered first but with the higher order, so it paints after the -5 source; the returned
  // handle is what removes it later.
  auto late = rs.addDrawSource(10, [](engine::DrawList& l) { l.rect({}, {0, 0, 5, 5}, Color(0.9f, 0, 0, 1)); });
  rs.addDrawSource(-5, [](engine::DrawList& l) { l.rect({}, {0, 0, 5, 5}, Color(0.8f, 0, 0, 1)); });
  frames(2);
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.8f, 0.9f}));
  EXPECT_EQ(backend->lastFrame().clearColor(), engine::Color::from8(49, 77, 121));
  rs.removeDrawSource(late);
  frames(1);
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.8f}));
}

TEST_F(RendererTest, TextRendererLaysOutRichTextInWorldUnits) {
  camera();
  auto go = spawn(R"({"name": "t", "components": [{"type": "TextRenderer", "fontSize": 0.5,
      "text": "<color=#FFBC01>等级</color> 12", "color": "#FFFFFF80"}]})");
  frames(2);
  auto texts = backend->texts();
  // The colour tag splits the string into two runs, each its own text command, and the space after
  // the tag stays with the second.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "等级");
  EXPECT_EQ(texts[1], " 12");
  const auto& first = drawn()[0];
  EXPECT_NEAR(first.fill.r, 1, 1e-4f);
  EXPECT_NEAR(first.fill.g, 0xBC / 255.f, 1e-4f);
  EXPECT_NEAR(first.fill.a, 128 / 255.f, 1e-3f);  // the renderer's alpha tints the tag's colour
  // Centred on the object: the box straddles the screen centre.
  auto* t = go->getComponent<engine::TextRenderer>();
  auto b = t->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4f);
  // Extents are half sizes, so this asks for a box wider than 0.8 units.
  EXPECT_GT(b.extents.x, 0.4f);  // two wide glyphs and three narrow ones at 0.5 em
}

}  // namespace
