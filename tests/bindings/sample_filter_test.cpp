/*
 * Checks how sampling filters thin out the values that a one-way binding passes from property b to
 * property a. The filter holds back each value and lets the latest one through when its period
 * ends, so the tests set values, step a known number of frames and look at the target. The plain
 * filter takes its period when a binding is made, while the dynamic one reacts to changes in a
 * running binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bindings/dynamic_sample_filter.h"
#include "bindings/generic_bindings.h"
#include "bindings/sample_filter.h"
#include "bindings_test_support.h"

using namespace ExtraFlowlet;
using ExtraFlowlet::Bindings::GenericBindings;
using Flowlet::ReactiveProperty;

namespace {

TimeSpan seconds(double s) { return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(s)); }

using SampleFilterTest = bindings_test::BindingTest;

// Frames are 1/8 s: a one-second period ends in the eighth frame after the binding.
TEST_F(SampleFilterTest, PassesTheLastValueOfEachPeriodAndNothingForAQuietOne) {
  ReactiveProperty<int> a(0), b(1);
  auto filter = std::make_shared<Filters::SampleFilter<int>>(seconds(1));
  auto h = GenericBindings::Bind(a, b, BindingTypes::OneWay, {filter});
  bindings_test::Published<int> got(a);
  EXPECT_EQ(a.value(), 0) << "even the first push waits for the end of the period";
  step(1);
  b.setValue(2);
  step(1);
  b.setValue(3);
  b.setValue(4);
  step(5);
  // Seven frames have run, 0.875 s, so nothing is published yet. The eighth ends the period and
  // lets out only 4; the earlier 1, 2 and 3 are dropped.
  EXPECT_TRUE(got.values.empty());
  step(1);  // 1 s
  EXPECT_EQ(got.values, std::vector<int>{4});
  step(8);  // a second without values
  EXPECT_EQ(got.values, std::vector<int>{4});
  b.setValue(5);
  step(8);
  EXPECT_EQ(got.values, (std::vector<int>{4, 5}));
  h.dispose();
}

TEST_F(SampleFilterTest, PeriodIsReadWhenTheBindingIsMade) {
  ReactiveProperty<int> a(0), b(1);
  auto filter = std::make_shared<Filters::SampleFilter<int>>(seconds(1));
  auto h = GenericBindings::Bind(a, b, BindingTypes::OneWay, {filter});
  // A quarter of a second is two frames, so the next step(2) would deliver the value if the
  // running binding took up the new period.
  filter->SampleRate = seconds(0.25);
  step(2);
  EXPECT_EQ(a.value(), 0) << "the running binding keeps its one-second period";
  ReactiveProperty<int> c(0);
  auto h2 = GenericBindings::Bind(c, b, BindingTypes::OneWay, {filter});
  step(2);
  EXPECT_EQ(c.value(), 1);
  h.dispose();
  h2.dispose();
}

TEST_F(SampleFilterTest, DynamicPeriodRestartsTheTimersOfRunningBindings) {
  ReactiveProperty<int> a(0), b(1);
  auto filter = std::make_shared<Filters::DynamicSampleFilter<int>>(seconds(1));
  auto h = GenericBindings::Bind(a, b, BindingTypes::OneWay, {filter});
  step(4);  // half a second into the first period
  // Four frames have already passed, longer than the new two-frame period, yet they do not count
  // towards it. The value waiting since the binding was made survives the restart and arrives two
  // frames later.
  filter->SampleRate().setValue(seconds(0.25));
  step(1);
  EXPECT_EQ(a.value(), 0) << "the new timer starts afresh";
  step(1);
  EXPECT_EQ(a.value(), 1);
  b.setValue(2);
  step(2);
  EXPECT_EQ(a.value(), 2);
  filter->SampleRate().setValue(seconds(0.25));  // equal period: the timer keeps running
  b.setValue(3);
  step(2);
  EXPECT_EQ(a.value(), 3);
  h.dispose();
  filter->Dispose();
}

}  // namespace
