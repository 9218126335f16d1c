/*
 * Exercises the stream operators of ObservableEx, the empty behaviour subject, the recording
 * observer and a frame-driven coroutine source. Most tests push values by hand through a Subject
 * into a recording observer, then compare the recorded values and counters. Pushes arrive
 * synchronously, so those checks need no frames; the coroutine test advances frames with step. The
 * order of subscribing and pushing matters throughout, because it decides what a late subscriber
 * is replayed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindings/empty_behavior_subject.h"
#include "bindings/observable_ex_extras.h"
#include "bindings/test_observer.h"
#include "bindings_test_support.h"
#include "engine/rx/subject.h"

using namespace Flowlet;

namespace {

// Shared ownership lets a test hand the observer to subscribe and still read its counters
// afterwards.
template <class T>
std::shared_ptr<TestObserver<T>> observer() {
  return std::make_shared<TestObserver<T>>();
}

// With bounds 2 and 4 the result is (x - 2) / (4 - 2), so 3 gives 0.5. Inputs outside the bounds
// are held at the ends: 10 gives 1 and 0 gives 0.
TEST(ObservableExTest, RangeClampsTheFractionBetweenItsBounds) {
  Subject<float> source;
  auto seen = observer<float>();
  ObservableEx::Range(source.asObservable(), 2, 4).subscribe(seen);
  for (float x : {2.f, 3.f, 4.f, 10.f, 0.f}) source.onNext(x);
  EXPECT_EQ(seen->OnNextValues, (std::vector<float>{0, 0.5f, 1, 1, 0}));
}

TEST(ObservableExTest, ReturnsAndLoopReplayOnEverySubscription) {
  auto s = ObservableEx::Returns<int>({1, 2, 3});
  for (int i = 0; i < 2; ++i) {
    auto seen = observer<int>();
    s.subscribe(seen);
    EXPECT_EQ(seen->OnNextValues, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen->OnCompletedCount, 1);
  }
  auto looped = observer<std::string>();
  ObservableEx::Loop(just(std::string("a")), 3).subscribe(looped);
  EXPECT_EQ(looped->OnNextValues, (std::vector<std::string>{"a", "a", "a"}));
  EXPECT_EQ(looped->OnCompletedCount, 1);
  // A repeat count of zero still completes, but delivers no value.
  auto none = observer<int>();
  ObservableEx::Loop(just(1), 0).subscribe(none);
  EXPECT_EQ(none->OnNextCount, 0);
  EXPECT_EQ(none->OnCompletedCount, 1);
}

// IsDefault without a selector matches only the null pointer; a pointer to an empty string is not
// a default. IsNotDefault with a selector also rejects "", whose size is 0, so only "x" passes.
// The null value is rejected before the selector runs, which is what keeps the unguarded p->size()
// from dereferencing null.
TEST(ObservableExTest, DefaultFiltersSkipTheSelectorForDefaultValues) {
  using P = std::shared_ptr<std::string>;
  Subject<P> source;
  auto defaults = observer<P>(), others = observer<P>();
  int selectorCalls = 0;
  ObservableEx::IsDefault(source.asObservable()).subscribe(defaults);
  ObservableEx::IsNotDefault(source.asObservable(), [&](const P& p) {
    ++selectorCalls;
    return p->size();
  }).subscribe(others);
  source.onNext(nullptr);
  source.onNext(std::make_shared<std::string>(""));
  source.onNext(std::make_shared<std::string>("x"));
  EXPECT_EQ(defaults->OnNextCount, 1);
  EXPECT_EQ(others->OnNextCount, 1);
  EXPECT_EQ(*others->OnNextLastValue(), "x");
  EXPECT_EQ(selectorCalls, 2) << "not called for the null value";
}

TEST(CacheTest, LaterSubscribersGetTheLastValueOrAllOfThem) {
  Subject<int> source;
  auto cache = ObservableEx::Cache(source.asObservable());
  auto all = ObservableEx::CacheAll(source.asObservable());
  auto first = observer<int>(), firstAll = observer<int>();
  cache.subscribe(first);
  all.subscribe(firstAll);
  source.onNext(1);
  source.onNext(2);
  // These join after 1 and 2 were sent, so whatever they hold at first comes from the cache and
  // not from the source.
  auto late = observer<int>(), lateAll = observer<int>();
  cache.subscribe(late);
  all.subscribe(lateAll);
  EXPECT_EQ(late->OnNextValues, std::vector<int>{2});
  EXPECT_EQ(lateAll->OnNextValues, (std::vector<int>{1, 2}));
  EXPECT_EQ(cache.Value(), 2);
  EXPECT_EQ(all.Value(), 2);
  source.onNext(3);
  EXPECT_EQ(late->OnNextValues, (std::vector<int>{2, 3}));
  source.onCompleted();
  EXPECT_EQ(first->OnCompletedCount, 1) << "the recorder completes the first subscriber";
  // The cache outlives its source: a subscriber that joins after completion gets the last value,
  // 3, and then the completion.
  auto after = observer<int>();
  cache.subscribe(after);
  EXPECT_EQ(after->OnNextValues, std::vector<int>{3});
  EXPECT_EQ(after->OnCompletedCount, 1);
}

// Returns sends its values synchronously while the cache is still connecting to it. The subscriber
// therefore sees only the completion, and Value() stays at the default 0.
TEST(CacheTest, ValuesSentDuringTheConnectionAreNotRecorded) {
  auto cache = ObservableEx::Cache(ObservableEx::Returns<int>({1, 2}));
  auto seen = observer<int>();
  cache.subscribe(seen);
  EXPECT_EQ(seen->OnNextCount, 0);
  EXPECT_EQ(seen->OnCompletedCount, 1);
  EXPECT_EQ(cache.Value(), 0);
}

TEST(CacheTest, AnErrorIsReplayedToLaterSubscribers) {
  Subject<int> source;
  auto cache = ObservableEx::Cache(source.asObservable());
  auto first = observer<int>();
  cache.subscribe(first);
  source.onNext(5);
  source.onError(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_EQ(first->OnErrorCount, 0) << "the live attachment has no error handler";
  // The recorded error comes back after the recorded value, so a late subscriber receives 5 and
  // then the error that the first one was not told about.
  auto late = observer<int>();
  cache.subscribe(late);
  EXPECT_EQ(late->OnNextValues, std::vector<int>{5});
  EXPECT_EQ(late->OnErrorCount, 1);
}

TEST(EmptyBehaviorSubjectTest, StartsEmptyRemembersTheLastValueAndDiesWithAnyHandle) {
  EmptyBehaviorSubject<int> subject;
  auto early = observer<int>();
  auto h1 = subject.Subscribe(early);
  EXPECT_EQ(early->OnNextCount, 0);
  subject.OnNext(1);
  subject.OnNext(2);
  auto late = observer<int>();
  // Dropping the returned handle does not unsubscribe: this observer still receives 3 further
  // down.
  subject.Subscribe(late);
  EXPECT_EQ(late->OnNextValues, std::vector<int>{2});
  subject.OnCompleted();
  subject.OnNext(3);
  EXPECT_EQ(early->OnNextValues, (std::vector<int>{1, 2, 3})) << "completion changes nothing";
  auto afterCompletion = observer<int>();
  subject.Subscribe(afterCompletion);
  EXPECT_EQ(afterCompletion->OnCompletedCount, 0);
  // Disposing one handle shuts the whole subject down. The value 4 no longer reaches the other
  // subscriber, and a new one is not even replayed the earlier 3.
  h1.dispose();
  subject.OnNext(4);
  EXPECT_EQ(late->OnNextValues.back(), 3);
  auto gone = observer<int>();
  subject.Subscribe(gone);
  EXPECT_EQ(gone->OnNextCount, 0);
}

TEST(TestObserverTest, CountsAndKeepsEverything) {
  auto t = observer<int>();
  fromValues<int>({1, 2}).subscribe(t);
  EXPECT_EQ(t->OnNextCount, 2);
  EXPECT_EQ(t->OnNextValues, (std::vector<int>{1, 2}));
  EXPECT_EQ(t->OnNextLastValue(), 2);
  EXPECT_EQ(t->OnCompletedCount, 1);
  EXPECT_EQ(t->OnErrorCount, 0);
  EXPECT_EQ(t->OnErrorLastValue(), nullptr);
}

using CoroutineTest = bindings_test::BindingTest;

TEST_F(CoroutineTest, InitialValueFirstThenTheRoutinePerFrame) {
  auto s = ObservableEx::FromCoroutineWithInitialValue<int>(
      [](ObserverPtr<int> o, CancellationToken token) {
        // The counter lives inside the mutable lambda, so it keeps counting between frames. Each
        // call sends one value and returns true to be called again.
        return [o, token, n = 0]() mutable {
          if (token.isCancellationRequested()) return false;
          o->onNext(++n);
          return true;
        };
      },
      0);
  auto seen = observer<int>();
  auto h = s.subscribe(seen);
  // The initial value is delivered during subscribe, before any frame has run.
  EXPECT_EQ(seen->OnNextValues, std::vector<int>{0});
  step(2);
  h.dispose();
  step(2);
  EXPECT_EQ(seen->OnNextValues, (std::vector<int>{0, 1, 2}));
}

}  // namespace
