// The subject property: remembers its value, publishes every write, replays nothing.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/subject_property.h"

using Flowlet::SubjectProperty;

namespace {

// Checks a property that stores a value, can be observed and can be written as an observer. The
// tests subscribe a lambda that collects into a local vector, write through Value, OnNext or the
// observer view, then compare what arrived with what Value() reads back. The order of calls
// matters, since a write made before the subscription must not turn up in the vector.
TEST(SubjectProperty, ALateSubscriberSeesOnlyLaterWritesWhileValueIsCurrent) {
  SubjectProperty<int> p;
  p.Value(1);
  p.Value(2);
  std::vector<int> got;
  p.AsObservable().subscribe([&](int v) { got.push_back(v); });
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(p.Value(), 2);
  EXPECT_TRUE(p.HasValue());
  p.Value(3);
  EXPECT_EQ(got, (std::vector<int>{3}));
}

TEST(SubjectProperty, NeverWrittenReadsTheDefault) {
  SubjectProperty<float> f;
  SubjectProperty<bool> b;
  EXPECT_EQ(f.Value(), 0.f);
  EXPECT_FALSE(b.Value());
  EXPECT_FALSE(f.HasValue());
}

TEST(SubjectProperty, EveryWritePublishesAlsoAnUnchangedValue) {
  SubjectProperty<bool> p;
  std::vector<bool> got;
  p.Subscribe(Flowlet::makeObserver<bool>([&](bool v) { got.push_back(v); }));
  p.Value(false);
  p.OnNext(false);
  // Both writes equal the default false, yet two entries are expected, so neither write path may
  // filter out unchanged values.
  EXPECT_EQ(got, (std::vector<bool>{false, false}));
}

TEST(SubjectProperty, TerminalEventsKeepTheStoredValue) {
  SubjectProperty<int> p;
  p.Value(5);
  bool completed = false;
  p.AsObservable().subscribe([](int) {}, [&] { completed = true; });
  p.OnCompleted();
  EXPECT_TRUE(completed);
  EXPECT_EQ(p.Value(), 5);
  EXPECT_TRUE(p.HasValue());
}

TEST(SubjectProperty, AsObserverWritesTheValue) {
  SubjectProperty<int> p;
  std::vector<int> got;
  p.AsObservable().subscribe([&](int v) { got.push_back(v); });
  p.AsObserver()->onNext(9);
  EXPECT_EQ(p.Value(), 9);
  EXPECT_EQ(got, (std::vector<int>{9}));
}

}  // namespace
