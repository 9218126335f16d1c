// The general tweens' eases at 0, 0.25, 0.5, 0.75 and 1, from the published equations: quadratics
// and Penner's back with overshoot 1.70158 (t^2 ((s+1) t - s)); and that each is the shared curve.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tweening/curves.h"
#include "engine/tweening/ease.h"

using namespace engine;
using namespace engine;

namespace {

// One expected row per ease. The numbers pin the shape independently of the code, and the function
// pointer pins which curve the enum value is mapped to.
struct EaseRow {
  Ease ease;
  std::array<float, 5> at;  // at 0, 0.25, 0.5, 0.75, 1
  float (*curve)(float);    // the shared curve it must be
};

// GoogleTest finds this by argument-dependent lookup and prints the ease's name for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const EaseRow& r, std::ostream* os) { *os << enumName(r.ease); }

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTable, ValuesAtTheQuartersAreTheSharedCurve) {
  const EaseRow& r = GetParam();
  const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
  for (int i = 0; i < 5; ++i) {
    // The table holds rounded decimals, so it gets a tolerance; the next check compares exactly,
    // because both sides should run the same curve on the same input.
    EXPECT_NEAR(evaluate(r.ease, ts[i]), r.at[i], 1e-5f) << "t=" << ts[i];
    EXPECT_EQ(evaluate(r.ease, ts[i]), r.curve(ts[i])) << "t=" << ts[i];
  }
  EXPECT_EQ(evaluate(r.ease, -1.f), evaluate(r.ease, 0.f)) << "time is clamped";
  EXPECT_EQ(evaluate(r.ease, 2.f), evaluate(r.ease, 1.f)) << "time is clamped";
}

// The back rows follow from the formula: at 0.5, InBack is 0.25 * (2.70158 * 0.5 - 1.70158) =
// -0.0876975, and OutBack mirrors it as 1 - InBack(1 - t) = 1.0876975. Default is expected to
// equal OutQuad, so changing the default curve means changing that row too.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseRow{Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}, &curves::Linear},
                      EaseRow{Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}, &curves::InQuad},
                      EaseRow{Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}, &curves::OutQuad},
                      EaseRow{Ease::Default, {0, 0.4375f, 0.75f, 0.9375f, 1}, &curves::OutQuad},
                      EaseRow{Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}, &curves::InOutQuad},
                      EaseRow{Ease::InBack, {0, -0.0641366f, -0.0876975f, 0.1825903f, 1}, &curves::InBackOvershoot},
                      EaseRow{Ease::OutBack, {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}, &curves::OutBackOvershoot}),
    [](const ::testing::TestParamInfo<EaseRow>& info) { return std::string(enumName(info.param.ease)); });

}  // namespace
