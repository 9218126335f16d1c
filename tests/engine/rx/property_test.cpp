// Reactive properties, read-only properties, the value equality they use, and the collection.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/rx/equality.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// Drives properties and a collection through changes and compares what their subscribers recorded,
// as text from a recorder or as lines in a log. The equality rules come first because the property
// tests rest on them: a value equal to the current one is not published, and NaN equals NaN. Later
// tests cover values set during a delivery, disposal, read-only views and the index rules of the
// collection.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ValueEquality, ExactComponentWiseWithNaNEqualToNaN) {
  EXPECT_TRUE(valueEquals(kNaN, kNaN));
  EXPECT_TRUE(valueEquals(std::nan(""), std::nan("")));
  // No tolerance: nextafter gives the closest larger float, and even that counts as a change.
  EXPECT_FALSE(valueEquals(1.f, std::nextafter(1.f, 2.f)));
  EXPECT_TRUE(valueEquals(engine::Vec2{1, kNaN}, engine::Vec2{1, kNaN}));
  EXPECT_FALSE(valueEquals(engine::Vec3{1, 2, 3}, engine::Vec3{1, 2, std::nextafter(3.f, 4.f)}));
  EXPECT_TRUE(valueEquals(engine::Color{kNaN, 0, 0, 1}, engine::Color{kNaN, 0, 0, 1}));
  EXPECT_FALSE(valueEquals(engine::Color{1, 0, 0, 1}, engine::Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(valueEquals(engine::Vec4{0, 0, 0, kNaN}, engine::Vec4{0, 0, 0, kNaN}));
  EXPECT_FALSE(valueEquals(std::string("a"), std::string("A")));  // ordinal, case matters
}

TEST(ReactiveProperty, GivesTheCurrentValueOnSubscribeAndPublishesOnlyChanges) {
  ReactiveProperty<float> p(1.f);
  auto rec = rx_test::record<float>();
  p.subscribe(rec);
  // Equal to the value already given on subscribe, so it adds nothing to the record.
  p.setValue(1.f);
  p.setValue(2.f);
  p.setValue(kNaN);
  // With plain == NaN differs from itself and would be published twice; valueEquals makes this a
  // repeat, so the record holds one nan.
  p.setValue(kNaN);
  p.setValue(2.f);
  EXPECT_EQ(rec->text(), "1 2 nan 2");
  EXPECT_EQ(p.value(), 2.f);
}

TEST(ReactiveProperty, AValueSetInsideAHandlerIsDeliveredAfterTheOneInProgress) {
  ReactiveProperty<int> p(0);
  std::vector<std::string> log;
  // The first observer clamps; the second must see the changes in order and the clamped one last.
  p.subscribe([&](int v) {
    log.push_back("clamp " + std::to_string(v));
    // Runs while 15 is still being delivered. The nested 10 waits until the second observer has
    // seen 15, and since 10 > 10 is false the clamp does not set it again.
    if (v > 10) p.setValue(10);
  });
  p.subscribe([&](int v) { log.push_back("view " + std::to_string(v)); });
  p.setValue(15);
  EXPECT_EQ(p.value(), 10);
  // Setting 15 gives clamp 15, view 15, then clamp 10, view 10. Delivering the nested value at
  // once would show the view 10 before 15 and leave it on the stale one.
  EXPECT_EQ(log, (std::vector<std::string>{"clamp 0", "view 0", "clamp 15", "view 15", "clamp 10", "view 10"}));
}

TEST(ReactiveProperty, ASubscriberJoiningDuringADeliveryMissesNothingAndRepeatsNothing) {
  ReactiveProperty<int> p(0);
  auto joined = rx_test::record<int>();
  p.subscribe([&](int v) {
    if (v == 1) {
      // The order matters: 2 is already set but not yet delivered when joined subscribes, so
      // joined must start with the 1 in progress and then get 2 once.
      p.setValue(2);
      p.subscribe(joined);
    }
  });
  p.setValue(1);
  EXPECT_EQ(joined->text(), "1 2");
}

TEST(ReactiveProperty, DisposeCompletesSubscribersAndLaterOnesGetOnlyTheCompletion) {
  ReactiveProperty<std::string> p("a");
  auto rec = rx_test::record<std::string>();
  p.subscribe(rec);
  p.dispose();
  auto late = rx_test::record<std::string>();
  // The last value "a" is not replayed after dispose; a late subscriber gets the completion alone.
  p.subscribe(late);
  EXPECT_EQ(rec->text(), "a C");
  EXPECT_EQ(late->text(), "C");
}

TEST(ReadOnlyReactiveProperty, FollowsItsSourceWithoutRepeatsAndWithoutAValueUntilTheFirst) {
  Subject<int> source;
  ReadOnlyReactiveProperty<int> ro(source.asObservable());
  auto early = rx_test::record<int>();
  ro.subscribe(early);
  EXPECT_FALSE(ro.hasValue());
  source.onNext(3);
  // Dropped as a repeat, so early records 3 once.
  source.onNext(3);
  source.onNext(4);
  auto late = rx_test::record<int>();
  // Joins after 4 and is given that current value at once, without the earlier 3.
  ro.subscribe(late);
  source.onCompleted();
  EXPECT_EQ(early->text(), "3 4 C");
  EXPECT_EQ(late->text(), "4 C");
  // The last value stays readable after the source has completed.
  EXPECT_EQ(ro.value(), 4);

  // The source is a temporary subject that publishes nothing, so the 7 can come from the initial
  // value alone.
  ReadOnlyReactiveProperty<int> seeded(Subject<int>().asObservable(), 7);
  auto rec = rx_test::record<int>();
  seeded.subscribe(rec);
  EXPECT_EQ(rec->text(), "7");
}

TEST(ReadOnlyReactiveProperty, AViewOfAPropertyFollowsIt) {
  ReactiveProperty<int> p(1);
  // The view starts with the property's current value, hence the 1 in front of the 2.
  ReadOnlyReactiveProperty<int> view = p.toReadOnly();
  auto rec = rx_test::record<int>();
  view.subscribe(rec);
  p.setValue(2);
  EXPECT_EQ(view.value(), 2);
  EXPECT_EQ(rec->text(), "1 2");
}

TEST(ReactiveCollection, ReportsAddsReplacesAndRemovesWithTheirIndices) {
  ReactiveCollection<std::string> c;
  std::vector<std::string> log;
  c.observeAdd().subscribe([&](const auto& e) { log.push_back("add " + std::to_string(e.index) + " " + e.value); });
  c.observeReplace().subscribe([&](const auto& e) {
    log.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + ">" + e.newValue);
  });
  c.observeRemove().subscribe([&](const auto& e) { log.push_back("remove " + std::to_string(e.index) + " " + e.value); });
  c.add("a");
  c.add("b");
  // Inserting at the front moves "a" to 1 and "b" to 2, which is why the next call replaces index
  // 2.
  c.insert(0, "z");
  c.set(2, "B");
  EXPECT_TRUE(c.remove("a"));
  EXPECT_FALSE(c.remove("nope"));
  // By now the list is z, B. Clearing reports from the back, B at 1 and then z at 0, so each
  // reported index fits a listener's copy at that moment.
  c.clear();
  EXPECT_EQ(log, (std::vector<std::string>{"add 0 a", "add 1 b", "add 0 z", "replace 2 b>B", "remove 1 a",
                                           "remove 1 B", "remove 0 z"}));
  EXPECT_EQ(c.count(), 0);
}

TEST(ReactiveCollection, IndicesOutsideTheListAreRejectedWithoutChange) {
  ReactiveCollection<int> c(std::vector<int>{1, 2});
  EXPECT_THROW(c.set(2, 0), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(c.removeAt(-1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW(c.insert(3, 0), engine::ArgumentOutOfRangeError);
  // An index equal to the count is allowed and appends; 3 was rejected above because the count was
  // 2.
  c.insert(2, 3);
  // Also shows that the three rejected calls left no trace in the list.
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{1, 2, 3}));
}

}  // namespace
