/*
 * Compares the single-precision easing functions with the double reference, then checks the laws
 * that play them over time. One index ties together Easing::Type, kNames and referenceCurves(), so
 * the three orders must agree. A law answers a finish time for a distance and a position for a
 * time and a distance. Laws built from a number have a fixed duration, whereas those built from a
 * Velocity derive it as distance over speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/tween/easing_reference.h"
#include "tween/easing.h"
#include "tween/tween_math.h"

using namespace Forgeline::UniTween;
using tween_testing::referenceCurves;

namespace {

// Labels for failure messages, in Easing::Type order; a misplaced name would blame the wrong
// curve.
const char* const kNames[] = {"InBack",    "OutBack",   "InOutBack",  "InBounce",  "OutBounce",    "InOutBounce",
                              "InCirc",    "OutCirc",   "InOutCirc",  "InCubic",   "OutCubic",     "InOutCubic",
                              "InElastic", "OutElastic", "InOutElastic", "InExpo",  "OutExpo",      "InOutExpo",
                              "Linear",    "InQuad",    "OutQuad",    "InOutQuad", "InQuart",      "OutQuart",
                              "InOutQuart", "InQuint",  "OutQuint",   "InOutQuint", "InSine",      "OutSine",
                              "InOutSine"};

// Does no range check, which lets a test below pass values outside the table.
Easing::Type type(int i) { return static_cast<Easing::Type>(i); }

TEST(EasingTest, EveryCurveMatchesTheDoublePrecisionReference) {
  // Stops the test before the loop could index past the end of a shorter table.
  ASSERT_EQ(referenceCurves().size(), 31u);
  for (int i = 0; i < Easing::kCurveCount; ++i) {
    for (float p : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
      const double expected = referenceCurves()[i](p);
      EXPECT_NEAR(Easing::Function(type(i))(p), expected, 1e-5) << kNames[i] << "(" << p << ")";
      // The law of the type plays the same curve over its duration.
      EXPECT_NEAR(Easing::Interpolate(type(i), 2.f)->CalculatePosition(2 * p, 1), expected, 1e-5) << kNames[i];
    }
  }
}

TEST(EasingTest, NamedFunctionsAndFactoriesAreTheCurvesOfTheirType) {
  // The curve list macro expands to one function address per name, so the comparison below also
  // checks that the list is in enum order.
  const std::vector<EasingFunction> named = {
#define FORGELINE_TEST_FUNCTION(name) &Easing::name##Function,
      FORGELINE_EASING_CURVES(FORGELINE_TEST_FUNCTION)
#undef FORGELINE_TEST_FUNCTION
  };
  ASSERT_EQ(named.size(), 31u);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(named[i], Easing::Function(type(i))) << kNames[i];
  // 0.1 of 0.2 is progress 0.5, and 1 - 0.5² = 0.75. Below, distance 8 at speed 4 takes 2, so time
  // 1 is again 0.5 and its square is 0.25.
  EXPECT_FLOAT_EQ(Easing::OutQuad(0.2f)->CalculatePosition(0.1f, 1), 0.75f);
  EXPECT_FLOAT_EQ(Easing::InQuad(Velocity(4))->CalculatePosition(1, 8), 0.25f);
}

TEST(EasingTest, EndPointsAreExactInSinglePrecisionSaveTheTwoBackEnds) {
  for (int i = 0; i < Easing::kCurveCount; ++i) {
    const auto f = Easing::Function(type(i));
    // OutBack(0) is 1 - InBack(1), so it inherits the rounding of the sine at PI. InBack(0) and
    // OutBack(1) multiply by zero instead and stay exact.
    if (type(i) != Easing::Type::OutBack) {
      EXPECT_EQ(f(0.f), 0.f) << kNames[i];
    }
    if (type(i) != Easing::Type::InBack) {
      EXPECT_EQ(f(1.f), 1.f) << kNames[i];
    }
  }
  // PI is the decimal 3.141593, a little above pi.
  EXPECT_GT(Easing::InBackFunction(1), 1.f);
  // InBack(1) is 1 - sin(PI); a PI above the true value makes the sine slightly negative and the
  // result slightly more than 1.
  EXPECT_NEAR(Easing::InBackFunction(1), 1.f, 1e-6);
  EXPECT_LT(Easing::OutBackFunction(0), 0.f);
  EXPECT_NEAR(Easing::OutBackFunction(0), 0.f, 1e-6);
}

TEST(EasingTest, NamedPointsOfTheCurves) {
  struct Row {
    EasingFunction f;
    float p, expected, tolerance;
    const char* what;
  };
  // A tolerance of 0 demands the exact value. InExpo jumps at its start: exactly 0 at 0, but about
  // 2^-10 = 1/1024 just above it. The InOutQuart rows take both sides of the branch at 0.5, where
  // 8 · 0.5⁴ = 0.5.
  const std::vector<Row> rows = {
      {&Easing::InBackFunction, 0.5f, -0.375f, 1e-6f, "InBack dips"},
      {&Easing::OutBackFunction, 0.5f, 1.375f, 1e-6f, "OutBack overshoots"},
      {&Easing::OutBounceFunction, 4.f / 11.f, 1.f, 1e-5f, "bounce 1"},
      {&Easing::OutBounceFunction, 6.f / 11.f, 0.7f, 1e-5f, "bounce dip"},
      {&Easing::OutBounceFunction, 8.f / 11.f, 1.f, 1e-5f, "bounce 2"},
      {&Easing::OutBounceFunction, 0.9f, 1.f, 1e-5f, "bounce 3"},
      {&Easing::InOutQuartFunction, std::nextafter(0.5f, 0.f), 0.5f, 1e-6f, "InOutQuart below 0.5"},
      {&Easing::InOutQuartFunction, 0.5f, 0.5f, 0.f, "InOutQuart at 0.5"},
      {&Easing::InExpoFunction, 0.f, 0.f, 0.f, "InExpo(0)"},
      {&Easing::OutExpoFunction, 1.f, 1.f, 0.f, "OutExpo(1)"},
      {&Easing::InExpoFunction, 0.0000001f, 1.f / 1024.f, 1e-7f, "InExpo just above 0"},
  };
  for (const auto& r : rows) EXPECT_NEAR(r.f(r.p), r.expected, r.tolerance) << r.what;
}

TEST(EasingTest, TypesOutsideTheTableGiveTheLinearLaw) {
  // 18 is Linear itself, as a control; 31 is the first index past the table.
  for (int v : {18, 31, -1, 1000}) {
    auto law = Easing::Interpolate(type(v), 2.f);
    EXPECT_FLOAT_EQ(law->CalculatePosition(0.5f, 1), 0.25f) << v;
    EXPECT_FLOAT_EQ(Easing::Interpolate(type(v), Velocity(2))->CalculatePosition(1, 4), 0.5f) << v;
  }
}

TEST(EasingTest, DurationAndVelocityLaws) {
  auto law = Easing::Linear(2.f);
  EXPECT_EQ(law->CalculateFinishTime(123), 2.f);
  EXPECT_EQ(law->CalculatePosition(3, 1), 1.f);  // clamped
  EXPECT_EQ(law->CalculatePosition(-1, 1), 0.f);
  auto instant = Easing::OutQuad(0.f);
  // A duration of zero or less becomes kFloatEpsilon, which keeps time 0 at progress 0 rather than
  // 0/0 while 0.01 is already past the end.
  EXPECT_EQ(instant->CalculateFinishTime(1), kFloatEpsilon);
  EXPECT_GT(instant->CalculateFinishTime(1), 0.f);
  EXPECT_EQ(instant->CalculatePosition(0, 1), 0.f);
  EXPECT_EQ(instant->CalculatePosition(0.01f, 1), 1.f);
  EXPECT_EQ(Easing::InQuad(-3.f)->CalculateFinishTime(1), kFloatEpsilon);

  auto byVelocity = Easing::Linear(Velocity(4));
  // 10 / 4 = 2.5, and half of that time gives half the way.
  EXPECT_FLOAT_EQ(byVelocity->CalculateFinishTime(10), 2.5f);
  EXPECT_FLOAT_EQ(byVelocity->CalculatePosition(1.25f, 10), 0.5f);
}

TEST(EasingTest, AVelocityLawOverNoDistanceIsOverAtOnceWithoutNaN) {
  for (int i = 0; i < Easing::kCurveCount; ++i) {
    auto law = Easing::Interpolate(type(i), Velocity(3));
    EXPECT_EQ(law->CalculateFinishTime(0), 0.f);
    for (float t : {0.f, 0.5f}) {
      const float p = law->CalculatePosition(t, 0);
      EXPECT_FALSE(std::isnan(p)) << kNames[i];
      // With no distance the law counts as finished even at time 0. The comparison is with the
      // curve's own end, since InBack does not end on exactly 1.
      EXPECT_EQ(p, Easing::Function(type(i))(1.f)) << kNames[i];
    }
  }
}

}  // namespace
