#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/tessellator.h"

namespace {

using engine::Vec2;
using namespace engine;

float area(const Mesh& m) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
         r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
  }
  return a;
}

TEST(Tessellator, FilledShapesCoverTheirArea) {
  DrawList l(200, 200);
  engine::Affine2 twice;
  twice.a = twice.d = 2;
  twice.tx = 5;
  l.rect(twice, {0, 0, 10, 20}, engine::Color::white());
  l.ellipse({}, {0, 0, 40, 40}, engine::Color::white());
  l.capsule({}, {0, 0, 60, 20}, engine::Color::white());
  l.roundedRect({}, {0, 0, 50, 30}, 5, engine::Color::white());
  l.polygon({}, {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}, engine::Color::white());  // an L
  l.polygon({}, {{0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}, {0, 0}}, engine::Color::white());  // clockwise L
  const float pi = 3.14159265f;
  const float want[] = {800, pi * 400, 40 * 20 + pi * 100, 50 * 30 - (4 - pi) * 25, 500, 500};
  for (std::size_t i = 0; i < l.commands().size(); ++i) {
    Mesh m;
    tessellate(l.commands()[i], m);
    EXPECT_NEAR(area(m), want[i], want[i] * 0.01f) << i;
  }
}

TEST(Tessellator, StrokesHaveTheirWidthAndOutlinesSurroundTheShape) {
  Mesh m;
  std::vector<Vec2> pts{{0, 0}, {100, 0}, {100, 50}};
  std::vector<float> w{4};
  strokePath(pts, w, {}, false, m);
  EXPECT_NEAR(area(m), 4 * 150, 4 * 150 * 0.02f);  // mitred corner adds about w^2/4 and removes as much
  DrawCommand c;
  c.kind = DrawKind::Rect;
  c.rect = {0, 0, 10, 10};
  c.filled = false;
  c.outlineWidth = 2;
  Mesh o;
  tessellate(c, o);
  EXPECT_NEAR(area(o), 12 * 12 - 8 * 8, 0.5f);  // centred on the edge
  Mesh none;
  strokePath(std::vector<Vec2>{{1, 1}, {1, 1}}, w, {}, false, none);  // no length: nothing
  fillPolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, engine::Color::white(), none);
  EXPECT_TRUE(none.indices.empty());
}

// Alpha-weighted area: colours interpolate linearly, so a triangle holds its area times the
// mean of its corners' alphas.
float ink(const Mesh& m) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]], &r = m.vertices[m.indices[i + 2]];
    float tri = std::fabs((q.position.x - p.position.x) * (r.position.y - p.position.y) -
                          (q.position.y - p.position.y) * (r.position.x - p.position.x)) / 2;
    a += tri * (p.color.a + q.color.a + r.color.a) / 3;
  }
  return a;
}

// Anti-aliasing keeps the amount of paint: a stroke's ink is its width times its length at any
// width (a hairline fades instead of vanishing or growing to a pixel), a fill gains only half a
// pixel of fringe around its outline, and a mirrored shape is feathered on its outside too.
TEST(Tessellator, FeatheredEdgesKeepTheInk) {
  struct Row {
    const char* name;
    float width;
  };
  for (Row r : {Row{"wide", 6}, Row{"one pixel", 1}, Row{"hairline", 0.3f}}) {
    Mesh m;
    std::vector<Vec2> pts{{0, 0}, {100, 0}};
    std::vector<float> w{r.width};
    strokePath(pts, w, {}, false, m, 1);
    EXPECT_NEAR(ink(m), r.width * 100, r.width * 100 * 0.01f) << r.name;
  }
  for (float mirror : {1.f, -1.f}) {
    DrawList l(200, 200);
    engine::Affine2 t;
    t.a = mirror;
    l.rect(t, {0, 0, 10, 20}, engine::Color::white());
    Mesh m;
    tessellate(l.commands()[0], m, 1);
    EXPECT_NEAR(ink(m), 200 + 60 * 0.5f, 2.f) << "mirror " << mirror;
    Mesh plain;
    tessellate(l.commands()[0], plain);
    EXPECT_NEAR(ink(plain), 200, 0.5f) << "no feather: no fringe";
  }
  // A soft disc (liquid blobs, gas puffs) keeps about its disc's paint, spread into a fade that
  // reaches past its edge, so neighbours blend.
  DrawCommand soft;
  soft.kind = DrawKind::Ellipse;
  soft.rect = {0, 0, 40, 40};
  soft.soft = 0.6f;
  Mesh m;
  tessellate(soft, m, 1);
  const float disc = 3.14159265f * 400;
  EXPECT_NEAR(ink(m), disc, disc * 0.1f);
  float reach = 0;
  for (const Vertex& v : m.vertices) reach = std::max(reach, (v.position - Vec2{20, 20}).length());
  EXPECT_GT(reach, 24.f);
}

}  // namespace
