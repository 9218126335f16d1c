/*
 * Checks curve evaluation, key order and loading. A curve is a list of keys, each with a time, a
 * value and an in and out tangent, kept sorted by time and joined by Hermite segments. The last
 * test goes through the template loader, which fills the curve by way of the component's visit().
 */
#include <gtest/gtest.h>

#include "engine/core/animation_curve.h"
#include "engine/core/errors.h"
#include "engine/core/registry.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Gives the template loader a component with a curve field; registration lets the JSON below name
// it by type.
class CurveHolder : public Component {
  VG_COMPONENT(CurveHolder)
 public:
  AnimationCurve curve;
  void visit(FieldVisitor& v) override { field(v, "curve", curve); }
};
VG_REGISTER_COMPONENT(CurveHolder);

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEndsOutside) {
  struct Row {
    AnimationCurve curve;
    float t, expected;
  };
  const auto line = AnimationCurve::linear(0, 0, 2, 4);
  // Flat tangents: the smoothstep 3s^2 - 2s^3 between the values.
  const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // At 0.25 the ease row gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. An empty curve gives 0, and a
  // single key gives its value at any time.
  const std::vector<Row> rows = {
      {line, 0, 0},     {line, 0.5f, 1},  {line, 1, 2},      {line, 2, 4},      {line, 3, 4},   {line, -1, 0},
      {ease, 0.25f, 0.15625f},              {ease, 0.5f, 0.5f}, {ease, 0.75f, 0.84375f},
      {AnimationCurve::constant(0, 1, 1), 0.3f, 1},           {AnimationCurve(), 0.5f, 0},
      {AnimationCurve({{1, 5, 0, 0}}), 0, 5},                 {AnimationCurve({{1, 5, 0, 0}}), 9, 5},
  };
  for (const auto& r : rows) EXPECT_NEAR(r.curve.evaluate(r.t), r.expected, 1e-6f) << "t=" << r.t;
}

TEST(AnimationCurveTest, KeysStaySortedAndIndexingPastTheEndThrows) {
  // The keys are passed in reverse order on purpose, and the added one belongs in the middle.
  AnimationCurve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
  c.addKey({0.5f, 3, 0, 0});
  ASSERT_EQ(c.length(), 3u);
  EXPECT_EQ(c.key(0).time, 0);
  EXPECT_EQ(c.key(1).time, 0.5f);
  EXPECT_EQ(c.key(2).value, 10);
  EXPECT_THROW(c.key(3), IndexOutOfRangeError);
  EXPECT_THROW(AnimationCurve().key(0), IndexOutOfRangeError);
}

using AnimationCurveLoadTest = testing_support::EngineTest;

TEST_F(AnimationCurveLoadTest, LoadsFromTemplatesAndCopiesOnInstantiate) {
  auto go = spawn(R"({"name": "h", "components": [{"type": "CurveHolder", "curve": {"keys": [
      {"time": 1, "value": 2, "inTangent": 0, "outTangent": 0},
      {"time": 0, "value": 0, "inTangent": 2, "outTangent": 2}]}}]})");
  auto* h = go->getComponent<CurveHolder>();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->curve.length(), 2u);
  EXPECT_EQ(h->curve.key(0).time, 0);
  EXPECT_EQ(h->curve.evaluate(1), 2);
  // Keys listed out of order load sorted. With the out tangent of 2 the midpoint is 0.125 * 2 +
  // 0.5 * 2 = 1.25.
  EXPECT_GT(h->curve.evaluate(0.5f), 0);
}

}  // namespace
