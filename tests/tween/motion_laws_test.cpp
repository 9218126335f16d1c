/*
 * Checks motion laws that are not plain easings: constant speed, acceleration, animation curves,
 * random jitter and chains of laws. They share the two questions of finish time for a distance and
 * position at a time, and position is normally a fraction of the distance. Much of the care goes
 * to cases where a formula would divide by zero or take the root of a negative number. The last
 * test derives speeds from laws at their two ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/errors.h"
#include "tween/composite_tween.h"
#include "tween/easing.h"
#include "tween/tween_extensions.h"
#include "tween/tween_motion.h"

using namespace Forgeline::UniTween;
using engine::AnimationCurve;

namespace {

TEST(MotionLawsTest, UniformAndAccelerationLaws) {
  auto uniform = TweenMotion::Uniform(4);
  EXPECT_FLOAT_EQ(uniform->CalculateFinishTime(10), 2.5f);
  EXPECT_FLOAT_EQ(uniform->CalculatePosition(1.25f, 10), 0.5f);
  EXPECT_EQ(uniform->CalculatePosition(3, 10), 1.f);

  // From rest, 2 · t² / 2 = 1 gives t = 1, and at t = 0.5 a quarter of the distance is covered.
  auto accel = TweenMotion::Acceleration(2, 0);
  EXPECT_FLOAT_EQ(accel->CalculateFinishTime(1), 1.f);
  EXPECT_FLOAT_EQ(accel->CalculatePosition(0.5f, 1), 0.25f);
  EXPECT_EQ(accel->CalculatePosition(2, 1), 1.f);
  // a·t²/2 + u·t = 5 with a = 0.5, u = 2: t = 2 (sqrt(9) - 2 over 0.5).
  EXPECT_FLOAT_EQ(TweenMotion::Acceleration(0.5f, 2)->CalculateFinishTime(5), 2.f);
}

TEST(MotionLawsTest, DegenerateArgumentsNeverGiveNaN) {
  struct Row {
    TweenPtr law;
    float distance;
    float expectedFinish;
    const char* what;
  };
  // In the last row the speed falls from 1 to 0 in 1 s and covers just 0.5 of the 2 asked for. The
  // discriminant 1 - 4 is negative, so the finish is the moment of standstill. The third row has
  // zero acceleration and falls back to 6 / 2 = 3.
  const std::vector<Row> rows = {
      {TweenMotion::Uniform(4), 0, 0, "uniform over nothing"},
      {TweenMotion::Acceleration(2, 1), 0, 0, "acceleration over nothing"},
      {TweenMotion::Acceleration(0, 2), 6, 3, "no acceleration moves at the start velocity"},
      {TweenMotion::Acceleration(-1, 1), 2, 1, "brakes to a stop short of the distance"},
  };
  for (const auto& r : rows) {
    EXPECT_FLOAT_EQ(r.law->CalculateFinishTime(r.distance), r.expectedFinish) << r.what;
    // Samples the start, the finish and a time after it; for a row with no distance, 0 is already
    // the finish.
    for (float t : {0.f, 0.5f, r.expectedFinish, r.expectedFinish + 1}) {
      const float p = r.law->CalculatePosition(t, r.distance);
      EXPECT_FALSE(std::isnan(p)) << r.what << " t=" << t;
      EXPECT_GE(p, 0.f) << r.what;
      EXPECT_LE(p, 1.f) << r.what;
    }
    // Past the finish the position is 1 even for the law that brakes short.
    EXPECT_EQ(r.law->CalculatePosition(r.expectedFinish + 1, r.distance), 1.f) << r.what;
  }
}

TEST(MotionLawsTest, CurveLaws) {
  auto curve = AnimationCurve::linear(0, 0, 1, 1);
  auto byTime = TweenMotion::From(curve, 2);
  EXPECT_EQ(byTime->CalculateFinishTime(7), 2.f);
  EXPECT_FLOAT_EQ(byTime->CalculatePosition(1, 1), 0.5f);
  // Not clamped: the curve is asked at 1.5 and holds its last key there.
  auto rising = AnimationCurve::linear(0, 0, 2, 2);
  // 3 over a duration of 2 is 1.5, which a clamp of the progress would have turned into 1.
  EXPECT_FLOAT_EQ(TweenMotion::From(rising, 2)->CalculatePosition(3, 1), 1.5f);

  TweenMotion::CurveVelocityTween byVelocity(AnimationCurve::linear(0, 0, 4, 1), 2);
  // The last key's time over the velocity, 4 / 2 = 2; the distance of 100 plays no part. Time 1 is
  // then progress 0.5, where this curve is at 0.125.
  EXPECT_FLOAT_EQ(byVelocity.CalculateFinishTime(100), 2.f);
  EXPECT_FLOAT_EQ(byVelocity.CalculatePosition(1, 100), AnimationCurve::linear(0, 0, 4, 1).evaluate(0.5f));
  // Construction accepts a curve without keys; the error comes when a finish time or position is
  // asked for.
  TweenMotion::CurveVelocityTween empty(AnimationCurve(), 1);
  EXPECT_THROW(empty.CalculateFinishTime(1), engine::IndexOutOfRangeError);
  EXPECT_THROW(empty.CalculatePosition(0.5f, 1), engine::IndexOutOfRangeError);
}

TEST(MotionLawsTest, RandomLawJittersInsideItsBandAndEndsAtZero) {
  auto law = TweenMotion::Random(1, -0.1f, 0.1f);
  EXPECT_EQ(law->CalculateFinishTime(5), 1.f);
  bool varied = false;
  float previous = law->CalculatePosition(0, 1);
  // The last sample is at 199/250 = 0.796, so the whole loop stays before the finish at 1.
  for (int i = 1; i < 200; ++i) {
    const float p = law->CalculatePosition(i / 250.f, 1);
    EXPECT_GE(p, -0.1f);
    EXPECT_LT(p, 0.1f);
    // Two draws may coincide by chance, so a single change anywhere is enough.
    varied |= p != previous;
    previous = p;
  }
  EXPECT_TRUE(varied);
  // The jitter is an offset, so it settles on 0 where other laws end on 1.
  EXPECT_EQ(law->CalculatePosition(1, 1), 0.f);
}

TEST(MotionLawsTest, CompositeChainsSegmentsByDistance) {
  // Each segment pairs a law with the distance it covers. The total of 4 is the divisor for
  // positions, and the durations add up to 1 + 2 = 3 whatever distance the caller passes.
  CompositeTween two({{Easing::Linear(1.f), 3.f}, {Easing::InQuad(2.f), 1.f}});
  EXPECT_FLOAT_EQ(two.CalculateFinishTime(99), 3.f);
  EXPECT_FLOAT_EQ(two.CalculatePosition(0.5f, 1), 1.5f / 4);
  EXPECT_FLOAT_EQ(two.CalculatePosition(1, 1), 3.f / 4);  // the boundary belongs to the first segment
  // One second into the second segment InQuad is at 0.25, so the position is (3 + 0.25) / 4 =
  // 0.8125.
  EXPECT_FLOAT_EQ(two.CalculatePosition(2, 1), (3 + Easing::InQuad(2.f)->CalculatePosition(1, 1)) / 4);
  EXPECT_FLOAT_EQ(two.CalculatePosition(10, 1), 1.f);  // the last segment answers for later times

  CompositeTween none({});
  EXPECT_EQ(none.CalculateFinishTime(1), 0.f);
  EXPECT_THROW(none.CalculatePosition(0, 1), engine::IndexOutOfRangeError);

  // The segment distances sum to zero, so dividing by the total would give 0/0.
  CompositeTween nothing({{Easing::Linear(1.f), 0.f}, {TweenMotion::Uniform(2), 0.f}});
  for (float t : {0.f, 0.5f, 2.f}) EXPECT_FALSE(std::isnan(nothing.CalculatePosition(t, 1)));
  EXPECT_EQ(nothing.CalculatePosition(2, 1), 1.f);
}

TEST(MotionLawsTest, StartAndFinishVelocities) {
  // 10 units in 2 s is 5 per second. The quadratic curves have zero slope at the end tested, and
  // the tolerances leave room for an approximate slope.
  EXPECT_NEAR(TweenExtensions::CalculateFinishVelocity(*Easing::Linear(2.f), 10).PerSecond(), 5, 0.05);
  EXPECT_NEAR(TweenExtensions::CalculateStartVelocity(*Easing::InQuad(1.f), 1).PerSecond(), 0, 0.01);
  EXPECT_NEAR(TweenExtensions::CalculateStartVelocity(*TweenMotion::Uniform(3), 6).PerSecond(), 3, 0.05);
  EXPECT_NEAR(TweenExtensions::CalculateFinishVelocity(*Easing::OutQuad(1.f), 2).PerSecond(), 0, 0.01);
  EXPECT_EQ(Velocity::FromPerSecond(2.5).PerSecond(), 2.5);
}

}  // namespace
