/*
 * Checks the progress bar's numbers separately from what is drawn. Initialized sets the bounds and
 * the starting value; a step then changes Current at once, while the bar's image or transform
 * follows over the next frames. How long that takes depends on the size of the step, so the tests
 * run frames of 0.05 s and compare after the expected time. With a delayed bar there are two such
 * moves, one of them held back by 150 ms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "tests/tween/tween_fixture.h"
#include "ui/uni_progress_bar.h"

using namespace Forgeline::UniUI;

namespace {

class ProgressBarTest : public tween_testing::TweenTest {
 protected:
  // This hides the 0.25 s of the base class for run() only; the inherited step() still uses its
  // own value.
  static constexpr float kDt = 0.05f;
  // A bar object with a 200 x 20 foreground (and optionally a delayed bar), both with images.
  UniProgressBar& bar(const std::string& fields, bool withDelayed = false) {
    std::string delayedNode = withDelayed ? R"(, {"name": "Delayed", "id": "delayed", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"}]})"
                                          : "";
    std::string delayedRef = withDelayed ? R"(, "delayedBar": {"ref": "delayed"})" : "";
    // The extra fields are pasted in after the bar references, so they must begin with a comma.
    root_ = spawn(R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "UniProgressBar",
        "foregroundBar": {"ref": "fg"})" + delayedRef + fields + R"(}], "children": [
        {"name": "Fg", "id": "fg", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]},
         {"type": "Image"}]})" + delayedNode + "]}");
    return *root_->getComponent<UniProgressBar>();
  }
  engine::Image& image(const char* name) {
    return *root_->transform().find(name)->gameObject().getComponent<engine::Image>();
  }
  // The result of find is dereferenced unchecked, so the name must be a direct child built by
  // bar().
  engine::Transform& part(const char* name) { return *root_->transform().find(name); }
  void run(int n) { frames(n, kDt); }
  engine::Ref<engine::GameObject> root_;
};

TEST(ProgressHelperTest, DurationGrowsWithTheStep) {
  struct Row {
    float step, seconds;
  };
  // Up to one unit of 10 the time is proportional: 5 gives half of 0.2 s. Above that the rows fit
  // 0.2 + 0.004 * step, so 10.5 gives 0.242 and 20 gives 0.28. The sign of the step plays no part.
  for (Row r : {Row{5, 0.1f}, Row{10, 0.2f}, Row{10.5f, 0.242f}, Row{20, 0.28f}, Row{-20, 0.28f}, Row{0, 0}}) {
    EXPECT_NEAR(ProgressHelper::CaculateDuration(r.step, 10, 20, 0.2f), r.seconds, 1e-6) << r.step;
  }
  // A unit of 0 cannot be divided by, so the base time of 0.2 s is returned.
  EXPECT_NEAR(ProgressHelper::CaculateDuration(7, 0, 20, 0.2f), 0.2f, 1e-6);  // no unit size
}

TEST_F(ProgressBarTest, FillModeStartsEmptyAndAnimatesAnIncrease) {
  auto& b = bar(R"(, "mode": "FillAmount")");
  b.Initialized(0, 1);
  EXPECT_EQ(b.Current(), 0);
  EXPECT_EQ(image("Fg").getFillAmount(), 0);
  b.Increase(0.5f);
  EXPECT_EQ(b.Current(), 0.5f);  // at once
  EXPECT_EQ(image("Fg").getFillAmount(), 0);
  run(1);  // a step of 0.5 in units of 10 lasts 0.01 s
  EXPECT_EQ(image("Fg").getFillAmount(), 0.5f);

  b.Initialized(5, 10);  // built already: nothing changes
  EXPECT_EQ(b.Min(), 0);
  EXPECT_EQ(b.Max(), 1);
  // Unlike a second Initialized, this replaces the bounds and puts the value and the fill back to
  // the new minimum.
  b.ResetProgress(2, 4);
  EXPECT_EQ(b.Min(), 2);
  EXPECT_EQ(b.Current(), 2);
  EXPECT_EQ(image("Fg").getFillAmount(), 0);
}

TEST_F(ProgressBarTest, ScaleModeRightToLeftStartsFullAndShrinksOnADecrease) {
  auto& b = bar(R"(, "mode": "LocalScale", "direction": "RightToLeft")");
  b.Initialized(0, 10);
  // Right to left begins at the maximum with a full bar, so 10 - 4 leaves a scale of 0.6.
  EXPECT_EQ(b.Current(), 10);
  EXPECT_EQ(part("Fg").localScale().x, 1);
  b.Decrease(4);
  EXPECT_EQ(b.Current(), 6);
  run(10);
  EXPECT_NEAR(part("Fg").localScale().x, 0.6f, 1e-6);
}

TEST_F(ProgressBarTest, PositionModeSlidesTheBarByItsLength) {
  auto& b = bar(R"(, "mode": "Position", "direction": "LeftToRight")");
  b.Initialized(0, 4);
  // An empty bar is shifted by its whole length of 200; one step of 1 in 4 brings it back by 50.
  EXPECT_EQ(part("Fg").localPosition().x, -200);
  b.Increase(1);
  run(10);
  EXPECT_NEAR(part("Fg").localPosition().x, -150, 1e-4);
}

TEST_F(ProgressBarTest, GuardsCapAtTheBounds) {
  struct Row {
    float current, value;
    bool increase;
    float expected;
  };
  // The lower bound is 1, so 3 - 5 stops there and not at 0. Rows that start on a bound must stay
  // on it.
  for (Row r : {Row{8, 5, true, 10}, Row{10, 5, true, 10}, Row{3, 5, false, 1}, Row{1, 5, false, 1},
                Row{4, 2, true, 6}}) {
    // A bar accepts Initialized only once, so each row builds a new one.
    auto& b = bar(R"(, "mode": "FillAmount")");
    b.Initialized(1, 10);
    b.Current(r.current);
    if (r.increase)
      b.IncreaseGuard(r.value);
    else
      b.DecreaseGuard(r.value);
    EXPECT_EQ(b.Current(), r.expected) << r.current << (r.increase ? " + " : " - ") << r.value;
    engine::destroyImmediate(*root_);
  }
}

TEST_F(ProgressBarTest, WithADelayedBarIncreasesLeadOnItAndTheForegroundFollowsOnce) {
  auto& b = bar(R"(, "mode": "FillAmount", "hasDelayBar": true)", true);
  b.Initialized(0, 10);
  for (int i = 0; i < 3; ++i) {
    b.Increase(1);
    EXPECT_EQ(b.Current(), i + 1.f);  // through the delayed channel, at once
    run(1);
    EXPECT_GT(image("Delayed").getFillAmount(), i / 10.f);
  }
  // The first increase is by now 0.15 s old, yet the foreground has not moved: each new increase
  // starts the wait again.
  EXPECT_EQ(image("Fg").getFillAmount(), 0);
  run(2);  // 0.1 s after the last: still waiting
  EXPECT_EQ(image("Fg").getFillAmount(), 0);
  run(2);  // past 150 ms: one move toward the sum, as long as a step of 1 (0.02 s)
  EXPECT_EQ(image("Fg").getFillAmount(), 0.3f);
  EXPECT_EQ(image("Delayed").getFillAmount(), 0.3f);

  b.Decrease(2);  // the foreground drops at once, the delayed bar 150 ms later
  run(1);
  // A step of 2 lasts 2 / 10 * 0.2 = 0.04 s, so the foreground is done within this one frame.
  EXPECT_NEAR(image("Fg").getFillAmount(), 0.1f, 1e-6);
  EXPECT_EQ(image("Delayed").getFillAmount(), 0.3f);
  run(5);
  EXPECT_NEAR(image("Delayed").getFillAmount(), 0.1f, 1e-6);
}

TEST_F(ProgressBarTest, ANewerStepReplacesTheRunningMoveOfItsBar) {
  auto& b = bar(R"(, "mode": "FillAmount")");
  b.Initialized(0, 20);
  b.Increase(10);  // 0.2 s toward 0.5
  run(1);
  b.Increase(1);  // 0.02 s toward 0.55
  run(10);
  // The target comes from Current (11 of 20), not from the fill on screen. If the first move were
  // still running, it would end by pulling the fill back to 0.5.
  EXPECT_NEAR(image("Fg").getFillAmount(), 0.55f, 1e-6);
}

TEST_F(ProgressBarTest, ADelayedBarWithoutHasDelayBarIsLeftAlone) {
  auto& b = bar(R"(, "mode": "FillAmount", "direction": "RightToLeft")", true);
  b.Initialized(0, 10);
  // The scene does contain a delayed bar, but with the flag off no motion is made for it and it
  // stays full.
  EXPECT_EQ(b.MotionDelayedBar(), nullptr);
  b.Decrease(5);
  run(10);
  EXPECT_NEAR(image("Fg").getFillAmount(), 0.5f, 1e-6);
  EXPECT_EQ(image("Delayed").getFillAmount(), 1);

  // hasDelayBar without a delayed bar: increases still count and move the foreground.
  engine::destroyImmediate(*root_);
  auto& lone = bar(R"(, "mode": "FillAmount", "hasDelayBar": true)");
  lone.Initialized(0, 10);
  lone.Increase(5);
  EXPECT_EQ(lone.Current(), 5);
  run(10);
  EXPECT_NEAR(image("Fg").getFillAmount(), 0.5f, 1e-6);
}

TEST_F(ProgressBarTest, CurveMotionsMoveAndAStepOfZeroStaysPut) {
  auto& b = bar(R"(, "mode": "FillAmount", "curveForegroundBar": true)");
  b.Initialized(0, 10);
  ASSERT_NE(dynamic_cast<ProgressCurve*>(b.MotionForegroundBar()), nullptr);
  b.Increase(10);  // 0.2 s along the default linear curve
  // Two frames are 0.1 s, half of the 0.2 s that a step of 10 lasts.
  run(2);
  EXPECT_NEAR(image("Fg").getFillAmount(), 0.5f, 1e-5);
  run(4);
  EXPECT_NEAR(image("Fg").getFillAmount(), 1.f, 1e-6);
  // A step of 0 also has a duration of 0; the fill must keep its value and not become NaN.
  b.Increase(0);
  run(2);
  EXPECT_NEAR(image("Fg").getFillAmount(), 1.f, 1e-6);

  auto& noBar = *spawn(R"({"name": "Empty", "components": [{"type": "UniProgressBar"}]})")->getComponent<UniProgressBar>();
  noBar.Initialized(0, 1);
  noBar.Increase(0.5f);  // no foreground bar: nothing is subscribed
  EXPECT_EQ(noBar.Current(), 1);
}

}  // namespace
