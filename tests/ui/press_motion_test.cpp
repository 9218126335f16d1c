/*
 * Drives UniButton and UniTap with scripted pointer input and samples the result frame by frame.
 * In the button tests, button() builds the scene, run() plays a script, and step() advances frames
 * while recording the horizontal scale and letting the click listener log the frame number. The
 * tests then look at the final scale, at the extremes of the samples and at the click log.
 * Samples, log and frame count carry on across buttons within one test, so indexes into scales_
 * depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/ui/layout_element.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/late_motion_ease.h"
#include "ui/motion_curve.h"
#include "ui/motion_ease.h"
#include "ui/motion_immediate.h"
#include "ui/uni_button.h"
#include "ui/uni_tap.h"
#include "ui/uniform_motion_ease.h"

using namespace Forgeline::UniUI;
using engine::InputScript;
using engine::Vec3;
using ui_testing::at;

namespace {

// The motions last around 0.1 s, which is five of these frames.
constexpr float kDt = 0.02f;

class PressMotionTest : public ui_testing::UiTest {
 protected:
  // A 200 x 100 button at the canvas centre with the given UniButton fields.
  UniButton& button(const std::string& fields) {
    // The extra fields are pasted inside the UniButton object after its type, so a non-empty
    // string must begin with a comma.
    root_ = canvas(box("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "UniButton")" + fields + "}"));
    auto* b = root_->transform().find("Btn")->gameObject().getComponent<UniButton>();
    b->onClick.addListener([this] { log_.push_back("click@" + std::to_string(frame_)); });
    // This first step counts too, so script frame k runs while frame_ is k + 1.
    step(1);
    return *b;
  }
  // Plays a script frame by frame, sampling the button's scale after each frame.
  void run(const InputScript& s, int frameCount) {
    input().play(s);
    for (int i = 0; i < frameCount; ++i) step(1);
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      frames(1, kDt);
      ++frame_;
      // Once the scene is destroyed the reference tests false and sampling stops; the frame count
      // still goes on.
      if (root_) scales_.push_back(scale().x);
    }
  }
  Vec3 scale() { return root_->transform().find("Btn")->localScale(); }
  // The index must lie inside scales_, since an empty range would dereference its end.
  float maxScaleFrom(std::size_t i) { return *std::max_element(scales_.begin() + i, scales_.end()); }
  float minScaleFrom(std::size_t i) { return *std::min_element(scales_.begin() + i, scales_.end()); }

  engine::Ref<engine::GameObject> root_;
  std::vector<std::string> log_;
  std::vector<float> scales_;
  int frame_ = 0;
};

TEST_F(PressMotionTest, EaseMotionShrinksOnPressAndSpringsBackOnReleaseThenClicks) {
  auto& b = button(R"(, "isMotion": true, "motionType": "NormalEase")");
  ASSERT_NE(dynamic_cast<MotionEase*>(b.Motion()), nullptr);
  eng().setTimeScale(0);  // the motion runs on real time
  // Only 8 of the script's frames run here, enough to reach the pressed scale; the release at
  // frame 10 falls into the step(10) below.
  run(InputScript().press(0, at(0, 0)).release(10, at(0, 0)), 8);
  EXPECT_NEAR(scale().x, 0.92f, 1e-5);
  EXPECT_NEAR(scale().y, 0.92f, 1e-5);
  EXPECT_EQ(scale().z, 1.f);
  EXPECT_TRUE(log_.empty());
  step(10);
  EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
  // Frame 10 of the script plus the one step made by button() gives 11.
  EXPECT_EQ(log_, (std::vector<std::string>{"click@11"}));
  EXPECT_TRUE(b.IsRelease());
  EXPECT_FALSE(b.IsPrevent());
}

TEST_F(PressMotionTest, LeavingWhileHeldSpringsBackAndNeverClicks) {
  auto& b = button(R"(, "isMotion": true, "motionType": "NormalEase")");
  // The pointer leaves at frame 6, comes back at 9 and lets go over the button at 12. Coming back
  // with the button still held must neither shrink it again nor allow a click.
  run(InputScript().press(0, at(0, 0)).move(6, at(300, 0)).move(9, at(0, 0)).release(12, at(0, 0)), 10);
  EXPECT_TRUE(b.IsPrevent());
  EXPECT_TRUE(b.IsRelease());
  const auto afterExit = scales_.size();
  step(10);
  EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
  EXPECT_LT(minScaleFrom(0), 0.93f);
  // No later sample may be smaller than the last one taken before the return could have had an
  // effect on the scale.
  EXPECT_GE(minScaleFrom(afterExit), scales_[afterExit - 1]);  // no second press half
  EXPECT_TRUE(log_.empty());
}

TEST_F(PressMotionTest, TheDisabledMotionPlaysOnlyWhenAllowed) {
  struct Row {
    bool allow;
    float pressed;
  };
  // Both rows press a disabled button. With the flag on, the Immediate motion sets 0.95; with it
  // off, the normal ease still plays and reaches 0.92.
  for (Row r : {Row{true, 0.95f}, Row{false, 0.92f}}) {
    auto& b = button(std::string(R"(, "isMotion": true, "motionType": "NormalEase", "motionTypeDisable": "Immediate",
                                    "allowMotionDisable": )") +
                     (r.allow ? "true" : "false"));
    b.setInteractable(false);
    run(InputScript().press(0, at(0, 0)), 10);
    EXPECT_NEAR(scale().x, r.pressed, 1e-5) << r.allow;
    run(InputScript().release(0, at(0, 0)), 10);
    // Both rows put a button in the same place, so the old one must go before the next is built.
    engine::destroyImmediate(*root_);
  }
}

TEST_F(PressMotionTest, EditorMotionsStayOnlyWhenTheirClassMatchesTheType) {
  auto& kept = button(R"(, "isMotion": true, "motionType": "NormalEase",
      "_motion": {"class": "MotionEase", "durationDown": 0.3, "percentScaleDown": [0.5, 0.5, 1]})");
  auto* ease = dynamic_cast<MotionEase*>(kept.Motion());
  ASSERT_NE(ease, nullptr);
  // The 0.3 s from the scene shows that the stored motion was kept and not rebuilt with default
  // values.
  EXPECT_FLOAT_EQ(ease->durationDown, 0.3f);
  engine::destroyImmediate(*root_);

  auto& replaced = button(R"(, "isMotion": true, "motionType": "NormalCurve",
      "_motion": {"class": "MotionEase", "durationDown": 0.3})");
  auto* curve = dynamic_cast<MotionCurve*>(replaced.Motion());
  ASSERT_NE(curve, nullptr);
  // The stored MotionEase does not fit NormalCurve, so a new curve motion takes its place with its
  // own 0.1 s; the 0.3 is not carried over.
  EXPECT_FLOAT_EQ(curve->durationDown, 0.1f);
  // The default curves move: halfway through the press half the scale is halfway down.
  run(InputScript().press(0, at(0, 0)), 3);
  // The press starts in the first of the three frames, so 0.04 s of 0.1 s has passed: 1 - 0.08 *
  // 0.4 = 0.968.
  EXPECT_NEAR(scale().x, 1 - 0.08f * 0.04f / 0.1f, 1e-4);
}

TEST_F(PressMotionTest, PulsesPlayWholeOnPressOrOnRelease) {
  button(R"(, "isMotion": true, "motionType": "UniformEase")");
  run(InputScript().press(0, at(0, 0)), 7);
  EXPECT_NEAR(scale().x, 1.15f, 1e-5);
  step(8);
  EXPECT_EQ(scale().x, 1.f);
  run(InputScript().release(0, at(0, 0)), 10);
  // One sample from button() and fifteen since make index 15 the last settled sample before the
  // release. Everything from there on must stay at exactly 1, so the release plays no second
  // pulse.
  EXPECT_EQ(minScaleFrom(15), 1.f);
  EXPECT_EQ(maxScaleFrom(15), 1.f);
  EXPECT_EQ(log_.size(), 1u);
  engine::destroyImmediate(*root_);
  // Samples of the first button would spoil the maximum taken from index 0 below.
  scales_.clear();

  // This type is the reverse of the one above: it holds still on press and plays the whole pulse
  // on release.
  button(R"(, "isMotion": true, "motionType": "LateEase")");
  run(InputScript().press(0, at(0, 0)), 5);
  EXPECT_EQ(maxScaleFrom(0), 1.f);
  run(InputScript().release(0, at(0, 0)), 6);
  EXPECT_NEAR(scale().x, 1.15f, 1e-5);
  step(8);
  EXPECT_EQ(scale().x, 1.f);
}

TEST_F(PressMotionTest, ASupersededPressHalfStartsNoReleaseHalf) {
  button(R"(, "isMotion": true, "motionType": "UniformEase")");
  // The second press comes while the first press half still swells.
  run(InputScript().tap(0, at(0, 0)).press(2, at(0, 0)), 3);
  const auto secondPress = scales_.size();
  step(6);
  // One motion at a time: the second pulse swells steadily to the full 1.15 before it springs back.
  const auto peak = std::max_element(scales_.begin() + secondPress - 1, scales_.end());
  EXPECT_NEAR(*peak, 1.15f, 1e-4);
  // If the first pulse's release half had also started, it would pull the scale down somewhere
  // before the peak.
  for (auto it = scales_.begin() + secondPress; it != peak; ++it) EXPECT_GE(*it, *(it - 1));
  step(10);
  EXPECT_EQ(scale().x, 1.f);
}

TEST_F(PressMotionTest, APulseOnADestroyedElementEndsQuietly) {
  // The scene is built by hand because the button must scale another object, Fx, which can then be
  // destroyed while the button lives on.
  root_ = canvas(box("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "UniButton", "isMotion": true, "motionType": "UniformEase",
      "isAffectToSelf": false, "affectObject": {"ref": "fx"}})") +
                 "," + R"({"name": "Fx", "id": "fx", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}, {"type": "Image"}]})");
  frames(1, kDt);
  auto* fx = &root_->transform().find("Fx")->gameObject();
  input().play(InputScript().press(0, at(0, 0)));
  frames(2, kDt);
  EXPECT_GT(fx->transform().localScale().x, 1.f);
  engine::destroyImmediate(*fx);
  frames(20, kDt);  // the orphaned press half completes without starting anything
  SUCCEED();
}

TEST_F(PressMotionTest, ImmediateMotionAndAHoverExitBeforeAnyPress) {
  button(R"(, "isMotion": true, "motionType": "Immediate")");
  run(InputScript().press(0, at(0, 0)), 1);
  EXPECT_NEAR(scale().x, 0.95f, 1e-6);
  run(InputScript().release(0, at(0, 0)), 1);
  EXPECT_EQ(scale().x, 1.f);
  EXPECT_EQ(log_.size(), 1u);
  engine::destroyImmediate(*root_);

  // The pointer only passes over this button: it enters at frame 0 and leaves at frame 2 without
  // pressing.
  auto& hover = button(R"(, "isMotion": true, "motionType": "Immediate")");
  run(InputScript().move(0, at(0, 0)).move(2, at(400, 0)), 4);
  EXPECT_TRUE(hover.IsRelease());  // the exit ran the release half once
}

class UniTapTest : public ui_testing::UiTest {};

TEST_F(UniTapTest, RefreshSwitchesObjectsAndOnlyWithExpanTheLayoutAndScale) {
  // The tap starts switched on and refers to the LayoutElement on its own object, so both flexible
  // sizes can be read there.
  auto root = canvas(R"({"name": "Tap", "id": "tap", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "LayoutElement", "flexibleWidth": 1, "flexibleHeight": 1},
      {"type": "UniTap", "isOn": true, "activeObjects": [{"ref": "on"}], "deactiveObjects": [{"ref": "off"}],
       "isSwitchSprite": true, "activeSprite": "ui/on", "deactiveSprite": "ui/off", "isExpan": false,
       "isExpanLayout": true, "layoutElement": {"ref": "tap"}}]},
    {"name": "On", "id": "on", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}]},
    {"name": "Off", "id": "off", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}]})");
  frames(1);
  auto& tapObject = root->transform().find("Tap")->gameObject();
  auto* tap = tapObject.getComponent<UniTap>();
  auto* layout = tapObject.getComponent<engine::LayoutElement>();
  ASSERT_EQ(tap->LayoutElement(), layout);
  auto* on = &root->transform().find("On")->gameObject();
  auto* off = &root->transform().find("Off")->gameObject();
  // One tap turns it off, which swaps the two objects and the sprite together.
  play(InputScript().tap(0, at(0, 0)));
  EXPECT_FALSE(tap->isOn());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_EQ(tap->TargetGraphicImage()->sprite.key, "ui/off");
  EXPECT_EQ(layout->flexibleWidth, 1);  // isExpan off: layout untouched

  // From here the layout follows the switch: on writes valueExpand, off writes -1 to both sizes.
  tap->isExpan = true;
  tap->setIsOn(true);
  EXPECT_EQ(layout->flexibleWidth, 1);  // valueExpand (1, 1)
  tap->setIsOn(false);
  EXPECT_EQ(layout->flexibleWidth, -1);
  EXPECT_EQ(layout->flexibleHeight, -1);
  tap->setIsOn(true);  // a negative flexible size is never replaced
  EXPECT_EQ(layout->flexibleWidth, -1);
  EXPECT_TRUE(on->activeSelf());

  tap->setEnabled(false);  // not listening while disabled
  tap->setIsOn(false);
  // The value changed to off, but with the component disabled the objects keep their last state.
  EXPECT_TRUE(on->activeSelf());
}

}  // namespace
