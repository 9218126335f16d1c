#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "render_test_support.h"

namespace {

using engine::Color;
using engine::Vec3;
using namespace engine;

class LineTest : public render_testing::RenderTest {};

TEST(Gradient, EvaluatesColourAndAlphaKeys) {
  Gradient g;
  g.setKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}, {1, 1}});
  struct Row {
    float t;
    Color want;
  };
  for (Row r : {Row{-1, {1, 0, 0, 1}}, Row{0, {1, 0, 0, 1}}, Row{0.25f, {0.75f, 0, 0.25f, 0.5f}},
                Row{0.5f, {0.5f, 0, 0.5f, 0}}, Row{1, {0, 0, 1, 1}}, Row{2, {0, 0, 1, 1}}}) {
    Color c = g.evaluate(r.t);
    EXPECT_NEAR(c.r, r.want.r, 1e-5f) << r.t;
    EXPECT_NEAR(c.b, r.want.b, 1e-5f) << r.t;
    EXPECT_NEAR(c.a, r.want.a, 1e-5f) << r.t;
  }
  g.mode = GradientMode::Fixed;  // each key holds from the previous key's time up to its own
  EXPECT_NEAR(g.evaluate(0.25f).a, 0, 1e-5f);
  EXPECT_NEAR(g.evaluate(0.75f).a, 1, 1e-5f);
  // Unsorted keys from data are read in time order.
  Gradient u;
  u.colorKeys = {{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}};
  EXPECT_NEAR(u.evaluate(0.1f).r, 0.9f, 1e-5f);
}

TEST_F(LineTest, LocalSpacePointsFollowTheObjectWithGradientAndWidth) {
  camera();
  auto go = spawn(R"({"name": "Rope", "position": [1, 0], "rotation": 90, "components": [{"type": "LineRenderer",
      "useWorldSpace": false, "startWidth": 0.2, "endWidth": 0.2, "widthMultiplier": 0.5,
      "positions": [[0, 0], [1, 0], [2, 0]],
      "colorGradient": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}]})");
  auto* lr = go->getComponent<LineRenderer>();
  auto world = lr->worldPositions();
  ASSERT_EQ(world.size(), 3u);
  EXPECT_NEAR(world[2].x, 1, 1e-5f);  // rotated 90 degrees: local +x is world +y
  EXPECT_NEAR(world[2].y, 2, 1e-5f);
  frames(2);
  ASSERT_EQ(drawn().size(), 1u);
  const auto& c = drawn()[0];
  EXPECT_EQ(c.kind, DrawKind::LineStrip);
  EXPECT_NEAR(c.widths[0], 0.1f, 1e-6f);  // start width x multiplier
  EXPECT_NEAR(c.colors[0].a, 1, 1e-5f);
  EXPECT_NEAR(c.colors[1].a, 0.5f, 1e-5f);  // half way along the length
  EXPECT_NEAR(c.colors[2].a, 0, 1e-5f);
  lr->useWorldSpace = true;  // the same points read as world points now
  EXPECT_NEAR(lr->worldPositions()[2].x, 2, 1e-5f);
  EXPECT_THROW(lr->setPosition(3, {}), engine::IndexOutOfRangeError);
  lr->setPositionCount(5);
  EXPECT_EQ(lr->getPosition(4), Vec3(2, 0, 0));
}

TEST_F(LineTest, RopeStrandsEdgeTheLineAndMarkItsLay) {
  camera();
  spawn(R"({"name": "Rope", "components": [{"type": "LineRenderer", "startWidth": 0.2, "endWidth": 0.1,
      "strandSpacing": 0.25, "strandColor": "#402010", "positions": [[0, 0], [0.5, 0], [1, 0]]}]})");
  frames(2);
  const auto& cmds = drawn();
  // The edge, the line over it, then a mark at 0.125, 0.375, 0.625 and 0.875 along the metre.
  ASSERT_EQ(cmds.size(), 6u);
  EXPECT_NEAR(cmds[0].widths[0], 0.26f, 1e-5f) << "the edge is wider than the rope";
  EXPECT_NEAR(cmds[0].colors[0].r, 0x40 / 255.f, 1e-5f);
  EXPECT_NEAR(cmds[1].widths[0], 0.2f, 1e-6f);
  float lastX = -1;
  for (std::size_t i = 2; i < cmds.size(); ++i) {
    ASSERT_EQ(cmds[i].points.size(), 2u);
    float x = (cmds[i].points[0].x + cmds[i].points[1].x) / 2, width = 0.2f - 0.1f * x;
    EXPECT_GT(x, lastX);
    lastX = x;
    EXPECT_LT(std::fabs(cmds[i].points[1].y - cmds[i].points[0].y), width) << "a mark stays inside the rope";
    EXPECT_GT(cmds[i].points[1].x, cmds[i].points[0].x) << "and slants along it";
  }
  EXPECT_NEAR(lastX, 0.875f, 1e-4f);
}

TEST_F(LineTest, PropertyBlocksAreOneRenderersOwn) {
  auto a = spawn(R"({"name": "a", "components": [{"type": "LineRenderer",
      "material": {"name": "Rope", "floats": [{"name": "_RopeLength", "value": 1}]}}]})");
  auto b = engine::instantiate(*a);
  auto* la = a->getComponent<LineRenderer>();
  auto* lb = b->getComponent<LineRenderer>();
  // Read the block, set the float, write it back: the way a rope updates its length.
  MaterialPropertyBlock block;
  la->getPropertyBlock(block);
  EXPECT_FALSE(block.findFloat("_RopeLength"));
  block.setFloat("_RopeLength", 6);
  la->setPropertyBlock(block);
  MaterialPropertyBlock back;
  la->getPropertyBlock(back);
  EXPECT_FLOAT_EQ(back.getFloat("_RopeLength"), 6);
  lb->getPropertyBlock(back);
  EXPECT_FALSE(back.findFloat("_RopeLength"));
  // The authored material was copied with the object, and is not shared with it.
  EXPECT_EQ(lb->sharedMaterial()->name, "Rope");
  EXPECT_FLOAT_EQ(lb->sharedMaterial()->getFloat("_RopeLength"), 1);
  EXPECT_NE(la->sharedMaterial(), lb->sharedMaterial());
}

TEST_F(LineTest, TrailsKeepRecentPointsAndCanBeClearedOrPaused) {
  camera();
  auto go = spawn(R"({"name": "Finger", "components": [{"type": "TrailRenderer", "time": 0.0625,
      "minVertexDistance": 0.05}]})");
  auto* t = go->getComponent<TrailRenderer>();
  const float dt = 1.f / 64;  // exact in binary, so ages compare exactly
  for (int i = 0; i < 10; ++i) {
    go->transform().setPosition({i * 0.1f, 0, 0});
    frames(1, dt);
  }
  // Four frames of life: the last five samples (the one exactly 0.0625 s old stays).
  EXPECT_EQ(t->positionCount(), 5);
  EXPECT_NEAR(t->getPosition(t->positionCount() - 1).x, 0.9f, 1e-5f);
  frames(1, dt);  // standing still adds nothing, and the oldest point ages out
  EXPECT_EQ(t->positionCount(), 4);
  t->clear();
  EXPECT_EQ(t->positionCount(), 0);
  t->emitting = false;
  go->transform().setPosition({2, 0, 0});
  frames(3, dt);
  EXPECT_EQ(t->positionCount(), 0);
  t->emitting = true;
  frames(1, dt);
  EXPECT_EQ(t->positionCount(), 1);
  // Hidden: not drawn, still there.
  t->setEnabled(false);
  frames(1, dt);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(LineTest, ParticleSystemPlaysStopsAndEmitsAtItsRate) {
  camera();
  auto go = spawn(R"({"name": "Hearts", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "emissionRate": 50, "startLifetime": 0.5, "duration": 1, "looping": false, "startSpeed": 1}]})");
  auto* ps = go->getComponent<ParticleSystem>();
  frames(3, 0.02f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  frames(10, 0.02f);  // 0.2 s at 50 a second
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->time(), 0.2f, 1e-4f);
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  frames(41, 0.02f);  // past 1 s: the one-shot cycle is over, the last particles still live
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_FALSE(drawn().empty());
  frames(30, 0.02f);  // their 0.5 s run out, and the system stops by itself
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  frames(5, 0.02f);
  ps->stop(true);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(LineTest, ParticleSystemTimeCanBeMovedWithinItsCycle) {
  auto go = spawn(R"({"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "emissionRate": 50, "startLifetime": 0.5, "duration": 1, "looping": false}]})");
  auto* ps = go->getComponent<ParticleSystem>();
  ps->play();
  struct Row {
    float set, read;
  };
  for (Row r : {Row{0.5f, 0.5f}, Row{-1.f, 0.f}, Row{3.f, 1.f}}) {
    ps->setTime(r.set);
    EXPECT_EQ(ps->time(), r.read) << r.set;
  }
  ps->setTime(0.9f);
  frames(10, 0.02f);  // the cycle ends 0.1 s later: no more emission
  EXPECT_FALSE(ps->isEmitting());
}

}  // namespace
