#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/tessellator.h"

namespace {

using engine::Vec2;
using namespace engine::render;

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

}  // namespace
