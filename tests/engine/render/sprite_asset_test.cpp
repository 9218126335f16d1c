/*
 * Follows sprite descriptions from JSON to draw commands. Named sprites are looked up by key,
 * malformed ones must raise an error naming file and field, and a renderer with an unknown key
 * must draw nothing until it is given a valid one. The missing-sprite test runs frames before it
 * reads what was drawn. The last test needs no running engine: it fills Sprite structs by hand and
 * reads back the list that drawSprite appends to.
 */
#include <gtest/gtest.h>


#include "engine/core/errors.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

namespace {

using engine::Sprite;
using engine::SpriteShape;

class SpriteTest : public render_testing::RenderTest {};

TEST_F(SpriteTest, TheProjectsSpritesLoadByKey) {
  for (const char* key : {"Square", "RoundedBox", "Circle", "Capsule", "Gem"}) {
    auto s = engine::findSprite(key);
    ASSERT_TRUE(s) << key;
  }
  auto gem = engine::findSprite("Gem");
  EXPECT_EQ(gem->shape, SpriteShape::Polygon);
  EXPECT_NEAR(gem->size.x, 0.9f, 1e-5f);  // from the points' bounds
  EXPECT_NEAR(gem->pivot.y, 0.5f / 0.85f, 1e-5f);
  EXPECT_EQ(engine::findSprite("Capsule")->outlineWidth, 0.05f);
}

TEST_F(SpriteTest, BadSpriteFilesAreRefusedNamingFileAndField) {
  struct Row {
    const char* json;
    const char* mentions;
  };
  // Each text is valid JSON, so the refusal has to come from the sprite's own checks. The nested
  // outline value is reported by its dotted path, and the array row has no field to name.
  const Row rows[] = {{R"({"size": [1, 1]})", "field shape: is missing"},
                      {R"({"shape": "Star"})", "field shape: unknown value \"Star\""},
                      {R"({"shape": "Polygon", "points": [[0, 0], [1, 0]]})", "field points:"},
                      {R"({"shape": "Circle", "color": "#12345"})", "field color:"},
                      {R"({"shape": "Circle", "size": [1]})", "field size:"},
                      {R"({"shape": "Circle", "size": [-1, 1]})", "field size:"},
                      {R"({"shape": "Capsule", "outline": {"width": "thick"}})", "field outline.width:"},
                      {R"({"shape": "Circle", "soft": 2})", "field soft:"},
                      {R"({"shape": "Svg"})", "field file:"},
                      {R"({"shape": "Svg", "file": "../outside.svg"})", "field file:"},
                      {R"([1, 2])", "object"}};
  for (auto& r : rows) {
    try {
      Sprite::fromData(engine::DataNode::parse(r.json, "sprites/x.json"));
      // Reached only when nothing was thrown, so a bad description that loads fails the test
      // without stopping the remaining rows.
      ADD_FAILURE() << r.json;
    } catch (const engine::DataError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("sprites/x.json"), std::string::npos) << m;
      EXPECT_NE(m.find(r.mentions), std::string::npos) << m;
    }
  }
}

TEST_F(SpriteTest, AMissingSpriteDrawsNothingAndDoesNotFail) {
  camera();
  auto go = spawn(R"({"name": "x", "components": [{"type": "SpriteRenderer", "sprite": "NoSuchSprite"}]})");
  auto* r = go->getComponent<engine::SpriteRenderer>();
  frames(2);
  EXPECT_EQ(r->sprite(), nullptr);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(engine::findSprite("../project"), nullptr);  // never leaves the asset folder
  r->setSprite(engine::AssetKey{"Circle"});
  frames(1);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].kind, engine::DrawKind::Ellipse);
}

TEST(SpriteDrawing, StretchingKeepsCornersRoundAndMirrorsInsideTheBox) {
  Sprite s;
  s.shape = SpriteShape::RoundedRectangle;
  s.size = {1, 1};
  s.cornerRadius = 0.2f;
  s.outlineWidth = 0.1f;
  engine::DrawList list(100, 100);
  engine::drawSprite(list, {}, s, {0, 0, 300, 50});  // stretched 300 x 50
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_FLOAT_EQ(list.commands()[0].radius, 10);  // 0.2 x the smaller stretch
  EXPECT_FLOAT_EQ(list.commands()[0].outlineWidth, 5);
  Sprite tri;
  tri.shape = SpriteShape::Polygon;
  tri.points = {{0, 0}, {1, 0}, {0, 1}};
  tri.size = {1, 1};
  tri.pivot = {0, 0};
  // The box spans 10 to 30 on both axes and x is mirrored: point (0, 0) goes to x = 30 - 0 * 20 =
  // 30 and (1, 0) to 10, while y keeps its direction, so (0, 1) ends at (30, 30).
  engine::drawSprite(list, {}, tri, {10, 10, 20, 20}, engine::Color::white(), true, false);
  auto& p = list.commands()[1].points;
  EXPECT_EQ(p[0], engine::Vec2(30, 10));
  EXPECT_EQ(p[1], engine::Vec2(10, 10));
  EXPECT_EQ(p[2], engine::Vec2(30, 30));
}

}  // namespace
