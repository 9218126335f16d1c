/*
 * Checks how bindings carry values from reactive properties or polled getters into an animator's
 * triggers, parameters and speed, and back again. A trigger bound by name fires for each value it
 * receives, while one bound by hash fires only on true and then resets its source. Property
 * changes reach the animator at once; changes made on the animator's side, and values behind
 * getters, need a step() before they are seen.
 */
#include <gtest/gtest.h>

#include "bindings/animator_extensions.h"
#include "bindings_test_support.h"
#include "engine/core/game_object.h"

using namespace ExtraFlowlet;
using namespace ExtraFlowlet::Bindings;
using engine::Animator;
using Flowlet::ReactiveProperty;

namespace {

class AnimatorBindingTest : public bindings_test::BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    animator_ = &engine::GameObject::create("animated")->addComponent<Animator>();
  }
  Animator* animator_ = nullptr;
  const int jump = Animator::stringToHash("Jump");
};

TEST_F(AnimatorBindingTest, ByNameTriggerFiresAtBindAndOnEveryChange) {
  ReactiveProperty<bool> flag(false);
  AnimatorExtensions::BindTriggerTo(*animator_, "Jump", flag, {});
  EXPECT_EQ(animator_->triggerCount(jump), 1);
  flag.setValue(true);
  flag.setValue(false);
  // One firing at bind, one for true and one for false: the value itself does not matter here.
  EXPECT_EQ(animator_->triggerCount(jump), 3);
  EXPECT_FALSE(flag.value()) << "by name, nothing is written back";
}

TEST_F(AnimatorBindingTest, ByNameGetterTriggerIsOneWayWhateverItIsGiven) {
  bool source = false;
  // A null setter is accepted even with the Default type, which GenericBindings::Bind refuses for
  // a getter on side B.
  AnimatorExtensions::BindTriggerTo(*animator_, "Jump", [&] { return source; }, nullptr, BindingTypes::Default, {});
  EXPECT_EQ(animator_->triggerCount(jump), 0) << "a getter yields nothing before the first frame";
  step(1);
  EXPECT_EQ(animator_->triggerCount(jump), 1);
  // Polling passes a value on only when it differs from the last one, so two more frames of false
  // add no firing.
  step(2);
  EXPECT_EQ(animator_->triggerCount(jump), 1);
  source = true;
  step(1);
  EXPECT_EQ(animator_->triggerCount(jump), 2);
}

TEST_F(AnimatorBindingTest, ByIdTriggerFiresOnTrueAndResetsTheSource) {
  ReactiveProperty<bool> flag(false);
  AnimatorExtensions::BindTriggerTo(*animator_, jump, flag, {});
  EXPECT_EQ(animator_->triggerCount(jump), 0);
  // The binding fires and writes false back; that false does not fire. Because of the reset, the
  // next true is a change again and fires a second time.
  flag.setValue(true);
  EXPECT_EQ(animator_->triggerCount(jump), 1);
  EXPECT_FALSE(flag.value());
  flag.setValue(true);
  EXPECT_EQ(animator_->triggerCount(jump), 2);

  bool polled = true;
  int resets = 0;
  const int land = Animator::stringToHash("Land");
  // The setter plays the part of the write-back: polled turns false after the first firing, so
  // later frames find nothing to fire on.
  AnimatorExtensions::BindTriggerTo(*animator_, land, [&] { return polled; }, [&](const bool& v) { polled = v, ++resets; }, {});
  step(1);
  EXPECT_EQ(animator_->triggerCount(land), 1);
  EXPECT_FALSE(polled);
  EXPECT_EQ(resets, 1);
  step(2);
  EXPECT_EQ(animator_->triggerCount(land), 1);
}

TEST_F(AnimatorBindingTest, ByIdAndByNameMeetInTheSameParameter) {
  ReactiveProperty<float> byName(1), byId(0);
  AnimatorExtensions::BindFloatTo(*animator_, "Blend", byName, BindingTypes::TwoWay, {});
  AnimatorExtensions::BindFloatTo(*animator_, Animator::stringToHash("Blend"), byId, BindingTypes::TwoWay, {});
  // Blend was set to 1 by the first binding and then to 0 by the second. The next frame carries
  // that 0 back into byName, and from then on a change in either property reaches the other
  // through the parameter.
  EXPECT_EQ(animator_->getFloat("Blend"), 0.f) << "the later binding pushed its property's value";
  step(1);
  EXPECT_EQ(byName.value(), 0.f);
  byName.setValue(0.75f);
  step(1);
  EXPECT_EQ(byId.value(), 0.75f);
  byId.setValue(0.25f);
  step(1);
  EXPECT_EQ(byName.value(), 0.25f);
}

TEST_F(AnimatorBindingTest, SpeedAndOtherParametersFollowBothWays) {
  ReactiveProperty<float> speed(0.5f);
  ReactiveProperty<bool> grounded(true);
  ReactiveProperty<int> lives(3);
  AnimatorExtensions::BindSpeedTo(*animator_, speed, BindingTypes::TwoWay, {});
  AnimatorExtensions::BindBoolTo(*animator_, "Grounded", grounded, BindingTypes::TwoWay, {});
  AnimatorExtensions::BindIntTo(*animator_, "Lives", lives, BindingTypes::TwoWay, {});
  EXPECT_EQ(animator_->speed(), 0.5f);
  EXPECT_TRUE(animator_->getBool("Grounded"));
  EXPECT_EQ(animator_->getInteger("Lives"), 3);
  // Changed directly on the animator, so the properties learn of it only when the next frame reads
  // the parameters.
  animator_->setSpeed(2);
  animator_->setInteger("Lives", 2);
  step(1);
  EXPECT_EQ(speed.value(), 2.f);
  EXPECT_EQ(lives.value(), 2);
}

}  // namespace
