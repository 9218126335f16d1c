/*
 * Checks the rules common to all binding shapes: side A takes side B's value at bind, B's changes
 * flow to A, and A's changes flow back only when the binding is not one-way. A table runs one
 * scenario over each combination of properties, getters, setters and converters, reaching both
 * sides through the integer functions in Sides. The later tests cover what the table cannot show:
 * what gets published, a missing setter, filters, and whether polling comes to rest. Shapes with a
 * polled side need a frame before a change arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bindings/converters.h"
#include "bindings/generic_bindings.h"
#include "bindings_test_support.h"
#include "engine/rx/operators/select.h"

using namespace ExtraFlowlet;
using ExtraFlowlet::Bindings::GenericBindings;
using Flowlet::ReactiveProperty;
using Flowlet::ReadOnlyReactiveProperty;

namespace {

// Both sides seen as integers, whatever they hold: the converting shapes keep side A as text.
struct Sides {
  std::function<int()> a, b;
  std::function<void(int)> setA, setB;
  // Ends the binding; the scenario disposes it to prove that nothing is written afterwards.
  Flowlet::Disposable handle;
};

// One way of binding two sides. Calling make builds fresh sides and binds them at once, so test
// cases share no state.
struct ShapeRow {
  std::string name;
  std::function<Sides(BindingTypes)> make;
  bool hasDirection;  // shapes over a read-only side B have no binding type
};

// A plain variable seen through a getter and a setter.
template <class T>
struct Field {
  // Shared, because the getter and setter are copied into the binding and outlive the function in
  // which the Field is created.
  std::shared_ptr<T> v;
  explicit Field(T init) : v(std::make_shared<T>(init)) {}
  Getter<T> get() const {
    return [v = v] { return *v; };
  }
  Setter<T> set() const {
    return [v = v](const T& x) { *v = x; };
  }
};

std::shared_ptr<Converters::IConverter<std::string, int>> textToInt() {
  return std::make_shared<Converters::TextToIntConverter>();
}
int asInt(const std::string& s) { return Converters::TextToIntConverter().From(s); }

// Each shape starts with 5 on side A and 7 on side B, so the first check can tell which side won.
std::vector<ShapeRow> shapeRows() {
  return {
      {"PropertyWithProperty",
       [](BindingTypes t) {
         // The lambdas keep copies of the properties. The copies have to refer to one shared
         // value, or setA and setB would never reach the binding.
         ReactiveProperty<int> a(5), b(7);
         return Sides{[a] { return a.value(); }, [b] { return b.value(); }, [a](int v) { a.setValue(v); },
                      [b](int v) { b.setValue(v); }, GenericBindings::Bind(a, b, t, {})};
       },
       true},
      {"PropertyFollowingReadOnly",
       [](BindingTypes) {
         ReactiveProperty<int> a(5), source(7);
         ReadOnlyReactiveProperty<int> b = source.toReadOnly();
         // Side B cannot be written itself, so setB goes through the property behind it.
         return Sides{[a] { return a.value(); }, [b] { return b.value(); }, [a](int v) { a.setValue(v); },
                      [source](int v) { source.setValue(v); }, GenericBindings::Bind(a, b, {})};
       },
       false},
      {"GetterSetterWithProperty",
       [](BindingTypes t) {
         Field<int> a(5);
         ReactiveProperty<int> b(7);
         return Sides{a.get(), [b] { return b.value(); }, a.set(), [b](int v) { b.setValue(v); },
                      GenericBindings::Bind<int>(a.get(), a.set(), b, t, {})};
       },
       true},
      {"SetterFollowingReadOnly",
       [](BindingTypes) {
         Field<int> a(5);
         ReactiveProperty<int> source(7);
         ReadOnlyReactiveProperty<int> b = source.toReadOnly();
         return Sides{a.get(), [b] { return b.value(); }, a.set(), [source](int v) { source.setValue(v); },
                      GenericBindings::Bind<int>(a.set(), b, {})};
       },
       false},
      {"GetterSetterWithGetterSetter",
       [](BindingTypes t) {
         Field<int> a(5), b(7);
         return Sides{a.get(), b.get(), a.set(), b.set(), GenericBindings::Bind<int>(a.get(), a.set(), b.get(), b.set(), t, {})};
       },
       true},
      {"PropertyWithPropertyConverted",
       [](BindingTypes t) {
         ReactiveProperty<std::string> a("5");
         ReactiveProperty<int> b(7);
         // Side A holds text and is turned back into an int for the comparison, so one set of
         // expectations serves the converting shapes too.
         return Sides{[a] { return asInt(a.value()); }, [b] { return b.value(); },
                      [a](int v) { a.setValue(std::to_string(v)); }, [b](int v) { b.setValue(v); },
                      GenericBindings::Bind(a, b, textToInt(), t, {})};
       },
       true},
      {"GetterSetterWithPropertyConverted",
       [](BindingTypes t) {
         Field<std::string> a("5");
         ReactiveProperty<int> b(7);
         return Sides{[a] { return asInt(*a.v); }, [b] { return b.value(); },
                      [a](int v) { *a.v = std::to_string(v); }, [b](int v) { b.setValue(v); },
                      GenericBindings::Bind<std::string, int>(a.get(), a.set(), b, textToInt(), t, {})};
       },
       true},
      {"GetterSetterWithGetterSetterConverted",
       [](BindingTypes t) {
         Field<std::string> a("5");
         Field<int> b(7);
         return Sides{[a] { return asInt(*a.v); }, b.get(), [a](int v) { *a.v = std::to_string(v); }, b.set(),
                      GenericBindings::Bind<std::string, int>(a.get(), a.set(), b.get(), b.set(), textToInt(), t, {})};
       },
       true},
  };
}

struct ShapeCase {
  ShapeRow row;
  BindingTypes type;
};

// The six shapes with a direction give three cases each and the two read-only ones a single OneWay
// case, 20 in all.
std::vector<ShapeCase> shapeCases() {
  std::vector<ShapeCase> out;
  for (auto& r : shapeRows()) {
    out.push_back({r, BindingTypes::OneWay});
    if (r.hasDirection) {
      out.push_back({r, BindingTypes::TwoWay});
      out.push_back({r, BindingTypes::Default});
    }
  }
  return out;
}

class ShapeTable : public bindings_test::BindingTest, public testing::WithParamInterface<ShapeCase> {};

// After bind (and one frame for the polled sides) both hold side B's value; a change on side A
// reaches side B only when two-way; a change on side B always reaches side A.
TEST_P(ShapeTable, ValuesAfterBindAndAfterAChangeOnEachSide) {
  const auto& c = GetParam();
  Sides s = c.row.make(c.type);
  // Shapes built on properties alone are settled already; the polled ones need this frame.
  step();
  EXPECT_EQ(s.a(), 7);
  EXPECT_EQ(s.b(), 7);

  s.setA(11);
  step(2);
  EXPECT_EQ(s.a(), 11);
  // Default counts as two-way here. When one-way, the sides stay apart at 11 and 7, since the
  // binding does not push 7 into side A again.
  EXPECT_EQ(s.b(), c.type == BindingTypes::OneWay ? 7 : 11);

  // 13 is new to both sides, so the one-way case also shows that side A follows B again after
  // having drifted away.
  s.setB(13);
  step(2);
  EXPECT_EQ(s.a(), 13);
  EXPECT_EQ(s.b(), 13);

  s.handle.dispose();
  s.setB(17);
  step(2);
  EXPECT_EQ(s.a(), 13) << "a disposed binding writes nothing";
}

// The type is added to the shape's name because a shape occurs up to three times and test names
// must be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, testing::ValuesIn(shapeCases()),
                         [](const testing::TestParamInfo<ShapeCase>& i) {
                           const char* t = i.param.type == BindingTypes::OneWay   ? "OneWay"
                                           : i.param.type == BindingTypes::TwoWay ? "TwoWay"
                                                                                  : "Default";
                           return i.param.row.name + "_" + t;
                         });

using CoreTest = bindings_test::BindingTest;

TEST_F(CoreTest, PropertiesTakeSideBsValueAndOnlySideAPublishes) {
  ReactiveProperty<int> a(5), b(7);
  // Subscribed before binding, so that whatever the bind itself publishes is caught. A goes from 5
  // to 7 and publishes once; B already holds 7 and must stay silent.
  bindings_test::Published<int> fromA(a), fromB(b);
  auto h = GenericBindings::Bind(a, b, BindingTypes::TwoWay, {});
  EXPECT_EQ(a.value(), 7);
  EXPECT_EQ(b.value(), 7);
  EXPECT_EQ(fromA.values, std::vector<int>{7});
  EXPECT_TRUE(fromB.values.empty());
  h.dispose();
}

TEST_F(CoreTest, MissingSideBSetterIsRefusedUnlessOneWayAndNothingIsPolled) {
  for (auto t : {BindingTypes::TwoWay, BindingTypes::Default, BindingTypes::OneWay}) {
    int polls = 0, written = 0;
    // Every getter counts its calls and every setter its writes, so the checks below can tell a
    // binding that was refused outright from one left half connected.
    Getter<int> a = [&] { return ++polls, 1; };
    Setter<int> setA = [&](const int&) { ++written; };
    Getter<int> b = [&] { return ++polls, 2; };
    Getter<std::string> textA = [&] { return ++polls, std::string("1"); };
    Setter<std::string> setTextA = [&](const std::string&) { ++written; };
    // One-way never writes to side B, so a null setter is fine there and both bindings are
    // expected to work.
    if (t == BindingTypes::OneWay) {
      auto h1 = GenericBindings::Bind<int>(a, setA, b, nullptr, t, {});
      auto h2 = GenericBindings::Bind<std::string, int>(textA, setTextA, b, nullptr, textToInt(), t, {});
      step();
      EXPECT_EQ(written, 2);  // each binding wrote side B's value into side A once
      h1.dispose();
      h2.dispose();
      continue;
    }
    EXPECT_THROW(GenericBindings::Bind<int>(a, setA, b, nullptr, t, {}), Exceptions::SetterNotProvidedException);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((GenericBindings::Bind<std::string, int>(textA, setTextA, b, nullptr, textToInt(), t, {})),
                 Exceptions::SetterNotProvidedException);
    // A polling subscription made before the exception would show up in these frames.
    step(3);
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(written, 0);
  }
  try {
    throw Exceptions::SetterNotProvidedException();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Setter has not been provided for binding");
  }
}

// Doubles every value in both directions.
struct Doubling final : Filters::IFilter<int> {
  // Acts on values on their way from side B to side A.
  Flowlet::Observable<int> InputFilter(const Flowlet::Observable<int>& s) override {
    return s | Flowlet::select([](int v) { return v * 2; });
  }
  Flowlet::Observable<int> OutputFilter(const Flowlet::Observable<int>& s) override {
    return s | Flowlet::select([](int v) { return v * 2; });
  }
};

TEST_F(CoreTest, PolledSideAWritesItsRawValueBackNotTheFilteredOne) {
  int member = 0;
  ReactiveProperty<int> b(3);
  // Binding takes 3 from b, doubles it and stores 6 in member. The next frame reads that 6 back
  // and hands it to b unfiltered; doubling it again would give 12. In the same way, the 10 set
  // later arrives as 10, not 20.
  auto h = GenericBindings::Bind<int>([&] { return member; }, [&](const int& v) { member = v; }, b,
                                      BindingTypes::TwoWay, {std::make_shared<Doubling>()});
  EXPECT_EQ(member, 6);  // filtered on the way in
  step();
  EXPECT_EQ(b.value(), 6);  // the getter's own value, not 12
  member = 10;
  step();
  EXPECT_EQ(b.value(), 10);
  // The getter and setter refer to a local variable, so polling has to end before it goes out of
  // scope.
  h.dispose();
}

TEST_F(CoreTest, DistinctStepComparesSideAValues) {
  ReactiveProperty<std::string> a("1");
  ReactiveProperty<int> b(1);
  auto h = GenericBindings::Bind(a, b, textToInt(), BindingTypes::TwoWay, {});
  bindings_test::Published<int> fromB(b);
  // Both texts differ from the one before, yet both convert to 1, the value b already holds, so b
  // publishes nothing. Only "2" changes its value.
  a.setValue(" 1");
  a.setValue("+1");
  EXPECT_EQ(b.value(), 1);
  EXPECT_TRUE(fromB.values.empty()) << "equal side-B values publish nothing";
  a.setValue("2");
  EXPECT_EQ(fromB.values, std::vector<int>{2});
  h.dispose();
}

TEST_F(CoreTest, BothPolledSidesSettleAfterOneRoundTrip) {
  int a = 0, b = 4, writesA = 0, writesB = 0;
  auto h = GenericBindings::Bind<int>([&] { return a; }, [&](const int& v) { a = v, ++writesA; }, [&] { return b; },
                                      [&](const int& v) { b = v, ++writesB; }, BindingTypes::TwoWay, {});
  // Side B's 4 is written to a, and since a is polled as well, its change can travel back once.
  // After that no new value is found on either side.
  step(5);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 4);
  // The counts are compared with themselves five frames later rather than with fixed numbers: the
  // test demands that the writing stops, not how many writes it takes.
  const int settledA = writesA, settledB = writesB;
  step(5);
  EXPECT_EQ(writesA, settledA);
  EXPECT_EQ(writesB, settledB);
  b = 9;
  step(3);
  EXPECT_EQ(a, 9);
  h.dispose();
}

}  // namespace
