/*
 * Checks that UI widgets and their data sources stay in step, from the first value shown to the
 * end of the binding. Tests build a widget through the fixture, bind it to a reactive property or
 * to a getter and setter, then change one side and look at the other. A property's change is
 * expected in the widget at once, whereas a change made in the widget, or behind a getter, is
 * looked for after step() has run a frame. The returned handle tells whether a binding has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "bindings/dropdown_extensions.h"
#include "bindings/image_extensions.h"
#include "bindings/input_field_extensions.h"
#include "bindings/scroll_bar_extensions.h"
#include "bindings/scroll_rect_extensions.h"
#include "bindings/slider_extensions.h"
#include "bindings/text_extensions.h"
#include "bindings/toggle_extensions.h"
#include "bindings_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace ExtraFlowlet;
using namespace ExtraFlowlet::Bindings;
using Flowlet::ReactiveProperty;

namespace {

class WidgetTest : public bindings_test::BindingTest {
 protected:
  // Creates a new object per call, so two widgets left with the default name are still separate.
  template <class W>
  W& widget(const char* name = "widget") {
    return engine::GameObject::create(name)->addComponent<W>();
  }
  engine::Dropdown& dropdown(std::vector<std::string> captions) {
    auto& d = widget<engine::Dropdown>("dropdown");
    d.addOptions(captions);
    return d;
  }
};

// "7" would parse as an integer, so a binding that wrote back would turn 43 into 7 during the two
// frames.
TEST_F(WidgetTest, LabelShowsANumberAndNeverWritesBack) {
  auto& label = widget<engine::Label>();
  ReactiveProperty<int> n(42);
  TextExtensions::BindTextTo(label, n, {});
  EXPECT_EQ(label.text(), "42");
  n.setValue(43);
  EXPECT_EQ(label.text(), "43");
  label.setText("7");
  step(2);
  EXPECT_EQ(n.value(), 43);
}

TEST_F(WidgetTest, LabelShowsDatesInTheGivenFormatAndSpansInTheConstantForm) {
  auto& date = widget<engine::Label>();
  auto& span = widget<engine::Label>();
  ReactiveProperty<DateTime> d(DateTime::fromParts(2025, 3, 9));
  // 90 seconds in ticks; with no format passed, the label shows hours, minutes and seconds,
  // 00:01:30.
  ReactiveProperty<TimeSpan> s(TimeSpan(90 * kTicksPerSecond));
  TextExtensions::BindTextTo(date, d, "%d.%m.%Y", {});
  TextExtensions::BindTextTo(span, s, {});
  EXPECT_EQ(date.text(), "09.03.2025");
  EXPECT_EQ(span.text(), "00:01:30");
}

TEST_F(WidgetTest, FontSizeTakesTheIntegerAsAFloat) {
  auto& label = widget<engine::Label>();
  ReactiveProperty<int> size(18);
  TextExtensions::BindFontSizeTo(label, size, {});
  EXPECT_EQ(label.fontSize, 18.f);
}

TEST_F(WidgetTest, LabelGetterIsReadEveryFrameAndWrittenOnlyOnChange) {
  auto& label = widget<engine::Label>();
  int calls = 0;
  std::string shown = "a";
  // The comma operator counts the read, then returns a copy of the current text.
  TextExtensions::BindTextTo(label, [&] { return ++calls, shown; }, {});
  step(1);
  EXPECT_EQ(label.text(), "a");
  // The binding compares the getter's value with the one it last read, not with the label, so this
  // text survives while the getter still returns "a".
  label.setText("changed elsewhere");
  step(3);
  // One read in the first frame and three in the next three make 4; a read at bind time would make
  // 5.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(label.text(), "changed elsewhere") << "an unchanged getter value is not written again";
  shown = "b";
  step(1);
  EXPECT_EQ(label.text(), "b");
}

TEST_F(WidgetTest, ImageFillFollowsADoubleAndNeverWritesBack) {
  auto& image = widget<engine::Image>();
  ReactiveProperty<double> fill(0.25);
  ImageExtensions::BindFillAmountTo(image, fill, {});
  EXPECT_EQ(image.fillAmount, 0.25f);
  image.setFillAmount(0.75f);
  step(2);
  EXPECT_EQ(fill.value(), 0.25);
}

TEST_F(WidgetTest, IntegerInputFieldTurnsUnreadableTextIntoZeroAtOnce) {
  auto& field = widget<engine::InputField>();
  ReactiveProperty<int> n(12);
  InputFieldExtensions::BindTextTo(field, n, BindingTypes::TwoWay, {});
  EXPECT_EQ(field.text(), "12");
  // The text must be a number as a whole: a parser that accepted the leading digits would leave 12
  // here instead of 0.
  field.setText("12a");
  step(1);
  EXPECT_EQ(n.value(), 0);
  EXPECT_EQ(field.text(), "0") << "the zero is shown in the same frame";
  field.setText("7");
  step(1);
  EXPECT_EQ(n.value(), 7);
  EXPECT_EQ(field.text(), "7");
}

// One case: the options, the caption written to the property and the index expected. The name
// becomes part of the test's name, so it must be unique and hold letters, digits or underscores.
struct CaptionRow {
  std::string name;
  std::vector<std::string> captions;
  std::string value;
  int index;
};
class DropdownCaptions : public WidgetTest, public testing::WithParamInterface<CaptionRow> {};

TEST_P(DropdownCaptions, SelectsTheFirstMatchingCaptionElseIndexZero) {
  const auto& row = GetParam();
  auto& d = dropdown(row.captions);
  // Starts on the last option, so a fallback to 0 shows as a move, from 2 to 0 with three
  // captions. An empty list would give -1, hence the separate case.
  d.setValue(row.captions.empty() ? 0 : int(row.captions.size()) - 1);
  // Differs from the value in each row, so the later setValue is a real change.
  ReactiveProperty<std::string> caption("none yet");
  auto h = DropdownExtensions::BindValueTo(d, caption, BindingTypes::OneWay, {});
  caption.setValue(row.value);
  EXPECT_EQ(d.value(), row.index);
  h.dispose();
}
// FirstOfTwins has "B" at 1 and 2 and expects 1, which also rules out simply staying on the last
// option.
INSTANTIATE_TEST_SUITE_P(Captions, DropdownCaptions,
                         testing::Values(CaptionRow{"Match", {"A", "B", "C"}, "C", 2},
                                         CaptionRow{"NoMatch", {"A", "B", "C"}, "D", 0},
                                         CaptionRow{"CaseMatters", {"A", "B", "C"}, "c", 0},
                                         CaptionRow{"FirstOfTwins", {"A", "B", "B"}, "B", 1},
                                         CaptionRow{"NoOptions", {}, "A", 0}),
                         [](const testing::TestParamInfo<CaptionRow>& i) { return i.param.name; });

TEST_F(WidgetTest, TwoWayCaptionWritesTheChosenCaptionWithinAFrame) {
  auto& d = dropdown({"A", "B", "C"});
  ReactiveProperty<std::string> caption("A");
  DropdownExtensions::BindValueTo(d, caption, BindingTypes::TwoWay, {});
  step(1);
  d.setValue(1);  // the user picks B
  step(1);
  EXPECT_EQ(caption.value(), "B");
}

TEST_F(WidgetTest, CaptionGetterSetterFormReadsTheGetterAgainInTheSetter) {
  auto& d = dropdown({"A", "B", "C"});
  std::string source = "B";
  int reads = 0;
  DropdownExtensions::BindValueTo(d, [&] { return ++reads, source; }, [&](const std::string& s) { source = s; },
                                  BindingTypes::TwoWay, {});
  step(1);
  EXPECT_EQ(d.value(), 1);
  // The setter looks up the caption through the getter instead of using the polled value, hence
  // the second read.
  EXPECT_EQ(reads, 2) << "one poll, one fresh read for the search";
}

TEST_F(WidgetTest, OneWayToggleFollowsThePropertyOnly) {
  auto& t = widget<engine::Toggle>();
  ReactiveProperty<bool> on(false);
  ToggleExtensions::BindToggleTo(t, on, BindingTypes::OneWay, {});
  EXPECT_FALSE(t.isOn());
  t.setIsOn(true);  // a click
  step(2);
  EXPECT_FALSE(on.value());
  // The property is already false, so it goes through true first; the second call is then a change
  // that switches the clicked toggle off.
  on.setValue(true);
  on.setValue(false);
  EXPECT_FALSE(t.isOn());
}

TEST_F(WidgetTest, GetterSetterFormWithoutSetterIsRefusedAndLeavesTheWidget) {
  auto& s = widget<engine::Slider>();
  s.setValue(0.5f);
  float source = 0.9f;
  EXPECT_THROW(SliderExtensions::BindValueTo(s, [&] { return source; }, nullptr, BindingTypes::Default, {}),
               Exceptions::SetterNotProvidedException);
  // A binding left behind by the failed call would have copied 0.9 into the slider during these
  // frames.
  step(2);
  EXPECT_EQ(s.value(), 0.5f);
}

// Each numeric member: the source's value reaches the widget, the widget's change comes back.
TEST_F(WidgetTest, NumericMembersFollowBothWays) {
  auto& slider = widget<engine::Slider>();
  // Raised before binding so that the initial 4 lies within the slider's range.
  slider.maxValue = 10;
  ReactiveProperty<float> value(4), max(10);
  SliderExtensions::BindValueTo(slider, value, BindingTypes::TwoWay, {});
  SliderExtensions::BindMaxValueTo(slider, max, BindingTypes::TwoWay, {});
  EXPECT_EQ(slider.value(), 4.f);
  max.setValue(3);
  EXPECT_EQ(slider.value(), 3.f) << "a new bound clamps the value";
  step(1);
  EXPECT_EQ(value.value(), 3.f);
  // Half of the range from 0 to the new maximum 3 is 1.5.
  slider.setNormalizedValue(0.5f);
  step(1);
  EXPECT_EQ(value.value(), 1.5f);

  auto& bar = widget<engine::Scrollbar>();
  ReactiveProperty<int> steps(0);
  ReactiveProperty<float> barValue(0.3f);
  ScrollBarExtensions::BindValueTo(bar, barValue, BindingTypes::TwoWay, {});
  ScrollBarExtensions::BindStepsTo(bar, steps, BindingTypes::TwoWay, {});
  // Three steps allow 0, 0.5 and 1; 0.3 is 0.2 away from 0.5 and 0.3 away from 0.
  steps.setValue(3);
  EXPECT_EQ(bar.value(), 0.5f) << "three steps snap 0.3 to the middle";
  step(1);
  EXPECT_EQ(barValue.value(), 0.5f);

  auto& view = widget<engine::ScrollView>();
  ReactiveProperty<bool> horizontal(false);
  ScrollRectExtensions::BindHorizontalTo(view, horizontal, BindingTypes::TwoWay, {});
  EXPECT_FALSE(view.horizontal);
  // Written straight to the field without a setter call, and still picked up by the next frame.
  view.horizontal = true;
  step(1);
  EXPECT_TRUE(horizontal.value());
}

// The colour lands on the label the field refers to, so the binding depends on two objects and
// must end when either is destroyed.
TEST_F(WidgetTest, InputFieldColourEndsWithEitherObject) {
  for (bool destroyLabel : {true, false}) {
    auto& field = widget<engine::InputField>("field");
    auto& label = engine::GameObject::create("label", field.transform())->addComponent<engine::Label>();
    field.textComponent = engine::Ref<engine::Label>(&label);
    ReactiveProperty<engine::Color> colour(engine::Color(1, 0, 0));
    auto h = InputFieldExtensions::BindColorTo(field, colour, BindingTypes::TwoWay, {});
    EXPECT_EQ(label.color, engine::Color(1, 0, 0));
    if (destroyLabel) {
      engine::destroy(label.gameObject());
    } else {
      // The field's object alone: move the label out so it survives.
      label.transform().setParent(nullptr);
      engine::destroy(field.gameObject());
    }
    step(1);
    EXPECT_TRUE(h.isDisposed()) << (destroyLabel ? "label destroyed" : "field destroyed");
  }
}

TEST_F(WidgetTest, DestroyingAWidgetEndsItsBindingsOnly) {
  auto& doomed = widget<engine::Toggle>("doomed");
  auto& kept = widget<engine::Toggle>("kept");
  ReactiveProperty<bool> on(true);
  auto h1 = ToggleExtensions::BindToggleTo(doomed, on, BindingTypes::TwoWay, {});
  auto h2 = ToggleExtensions::BindToggleTo(kept, on, BindingTypes::TwoWay, {});
  engine::destroy(doomed.gameObject());
  step(1);
  EXPECT_TRUE(h1.isDisposed());
  EXPECT_FALSE(h2.isDisposed());
  // The dying toggle must not write to the property it shares with the surviving one.
  EXPECT_TRUE(on.value());
  on.setValue(false);
  EXPECT_FALSE(kept.isOn());
}

}  // namespace
