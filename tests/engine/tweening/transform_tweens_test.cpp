/*
 * Tests the tweens that move, rotate, scale and punch a transform. Most cases use a linear ease
 * and sample at half time, where the expected value is the midpoint of start and end, then check
 * the landing. Several run two tweens on one transform, or restart one midway, to show that an
 * axis tween leaves the other axes alone and that a restart does not drift from the original
 * scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tweening/transform_tweens.h"
#include "tween_fixture.h"

using namespace engine;
using namespace engine;

namespace {

class TransformTweensTest : public tweening_test::TweenTest {
 protected:
  Transform& object(const char* name = "obj") { return GameObject::create(name)->transform(); }
};

// For values that pass through float arithmetic. Where a tween must land exactly on its target,
// the tests use EXPECT_EQ instead.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTweensTest, WorldMovesWorkUnderAMovedAndScaledParent) {
  Transform& parent = object("parent");
  parent.setPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 1});
  Transform& child = GameObject::create("child", parent)->transform();
  child.setLocalPosition({1, 1, 0});  // world (12, 2)
  // The target is in world space. Half way from (12, 2) to the origin is (6, 1), and the end in
  // the parent's space is (0 - 10) / 2 = -5 on x.
  moveTo(child, {0, 0, 0}, 1).setEase(Ease::Linear);
  frames(30, kDt);
  expectNear(child.position(), {6, 1, 0});
  frames(30, kDt);
  expectNear(child.position(), {0, 0, 0});
  expectNear(child.localPosition(), {-5, 0, 0});

  moveXTo(child, 4, 0.5f).setEase(Ease::Linear);
  // Moved after the tween was made but before its first step. The y of 3 has to survive, so the
  // tween may write x alone and must keep the current y.
  child.setPosition({0, 3, 0});
  frames(30, kDt);
  expectNear(child.position(), {4, 3, 0});  // y untouched
}

TEST_F(TransformTweensTest, LocalAxisMovesRunSideBySide) {
  Transform& t = object();
  t.setLocalPosition({1, 2, -10});
  // Both tweens write the same position over overlapping times. If either wrote back a whole
  // vector remembered from its start, it would undo the other's axis.
  localMoveXTo(t, 3, 0.5f).setEase(Ease::Linear);
  localMoveYTo(t, -2, 1).setEase(Ease::Linear);
  frames(30, kDt);
  expectNear(t.localPosition(), {3, 0, -10});
  frames(30, kDt);
  expectNear(t.localPosition(), {3, -2, -10});
  localMoveTo(t, {0.5f, -3, -10}, 0.25f);
  frames(15, kDt);
  EXPECT_EQ(t.localPosition(), (Vec3{0.5f, -3, -10}));
}

TEST_F(TransformTweensTest, ScaleToVectorAndUniform) {
  Transform& t = object();
  scaleTo(t, {2, 4, 1}, 0.5f).setEase(Ease::Linear);
  frames(15, kDt);
  expectNear(t.localScale(), {1.5f, 2.5f, 1});
  frames(15, kDt);
  EXPECT_EQ(t.localScale(), (Vec3{2, 4, 1}));
  // The scalar overload sets the three axes alike, z included.
  scaleTo(t, 0, 0.5f);
  frames(30, kDt);
  EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TransformTweensTest, RotationTakesTheShortestWayAndEndsOnTheTarget) {
  struct Row {
    float from, to, halfway;
  };
  // The turn is the signed difference brought into a half circle: 350 to 10 is +20, so half way
  // reads 360, and 720 to 45 is +45, so half way reads 742.5. An exact half turn goes the positive
  // way. The angle may leave 0 to 360 during the tween, but the end is the target as given, 10 and
  // not 370.
  const std::vector<Row> rows = {
      {350, 10, 360}, {10, 350, 0}, {-170, 170, -180}, {0, 90, 45}, {720, 45, 742.5f}, {0, 180, 90}};
  for (const Row& r : rows) {
    Transform& t = object();
    t.setLocalRotation(r.from);
    localRotateTo(t, r.to, 1).setEase(Ease::Linear);
    frames(30, kDt);
    EXPECT_NEAR(t.localRotation(), r.halfway, 1e-3f) << r.from << " -> " << r.to;
    frames(30, kDt);
    EXPECT_EQ(t.localRotation(), r.to) << r.from << " -> " << r.to;
  }
}

TEST_F(TransformTweensTest, PunchSwingsAroundTheStartScaleAndReturnsToIt) {
  struct Row {
    int vibrato;
    float elasticity;
  };
  for (Row r : std::vector<Row>{{5, 0.5f}, {5, 0}, {10, 1}}) {
    Transform& t = object();
    t.setLocalScale({2, 2, 1});
    // The punch is an offset added to the start scale, so x peaks at no more than 2 + 0.1, and z,
    // punched by 0, must stay exactly 1 on each frame.
    punchScale(t, {0.1f, 0.1f, 0}, 0.5f, r.vibrato, r.elasticity);
    float lowest = 2, highest = 2;
    for (int i = 0; i < 30; ++i) {
      frames(1, kDt);
      lowest = std::min(lowest, t.localScale().x);
      highest = std::max(highest, t.localScale().x);
      EXPECT_EQ(t.localScale().z, 1.f);
    }
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 1})) << r.vibrato;
    EXPECT_GT(highest, 2.05f);
    EXPECT_LE(highest, 2.1f + 1e-5f);
    // Elasticity sets how far the swing passes below the start. At 0 it must not go below it at
    // all.
    if (r.elasticity == 0)
      EXPECT_GE(lowest, 2.f);
    else
      EXPECT_LT(lowest, 2.f - 0.02f * r.elasticity);
  }
}

TEST_F(TransformTweensTest, PunchOverARunningPunchStillEndsAtTheFirstBase) {
  Transform& t = object();
  Transform& other = object("other");
  punchScale(t, {0.1f, 0.1f, 0}, 0.5f, 5, 0.5f);
  Tween otherPunch = punchScale(other, {0.2f, 0.2f, 0}, 0.5f);
  frames(2, kDt);  // mid-swing: grown
  ASSERT_GT(t.localScale().x, 1.f);
  // A second punch on the same transform first ends the running one at its base. Otherwise it
  // would take the swollen scale as its own base, and repeated punches would leave the object
  // bigger.
  punchScale(t, {0.1f, 0.1f, 0}, 0.5f, 5, 0.5f);
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));  // the first punch was ended at its base
  EXPECT_TRUE(otherPunch.active());            // punches elsewhere are left alone
  frames(30, kDt);
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TransformTweensTest, PopRestartedMidwayEndsAtTheOriginalScale) {
  // The zoom-in pop: scale from zero to the cached scale, killed by id and restarted.
  Transform& t = object();
  const Vec3 cached{1.5f, 1.5f, 1};
  // The kill comes before the reset so that the old tween cannot write over the zero scale. The
  // end is the fixed cached value, not the current scale, which may be anywhere mid-pop.
  auto pop = [&] {
    runner().killById("pop");
    t.setLocalScale({0, 0, 0});
    scaleTo(t, cached, 0.35f).setId("pop");
  };
  pop();
  frames(10, kDt);
  EXPECT_EQ(runner().killById("pop"), 1);
  t.setLocalScale(cached);
  pop();
  // 25 frames are about 0.417 s, past the 0.35 s of the pop, so its id no longer matches a running
  // tween.
  frames(25, kDt);
  EXPECT_EQ(t.localScale(), cached);
  EXPECT_EQ(runner().killById("pop"), 0);
}

}  // namespace
