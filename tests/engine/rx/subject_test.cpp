// Subjects under re-entrant use: handlers that subscribe, unsubscribe, dispose or publish while a
// value is being delivered.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// Exercises a subject whose handlers change it in the middle of a delivery, then its terminal
// states, and compares the log with the exact order expected. Observers are called in the order
// they subscribed; one that joins during a delivery starts with the next value, and one removed
// meanwhile is skipped at once. A nested onNext runs to its end before the outer one goes on. The
// last tests cover throwing handlers, dropped handles and a subject destroyed by its own handler.
TEST(Subject, DeliversInSubscriptionOrderAndASubscriberAddedMeanwhileWaitsForTheNextValue) {
  Subject<int> s;
  std::vector<std::string> log;
  Disposable late;
  s.subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    if (v == 1) late = s.subscribe([&](int w) { log.push_back("late " + std::to_string(w)); });
  });
  s.subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  s.onNext(1);
  s.onNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2", "late 2"}));
}

TEST(Subject, AnObserverRemovedByAnEarlierHandlerGetsNothingMore) {
  Subject<int> s;
  std::vector<std::string> log;
  Disposable second;
  s.subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    // Captured by reference because second is assigned only after this handler has been
    // subscribed. Its disposal must take effect within the same onNext.
    second.dispose();
  });
  second = s.subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  s.onNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
}

TEST(Subject, AHandlerMayDisposeItsOwnSubscription) {
  Subject<int> s;
  std::vector<int> got;
  Disposable self;
  // The handler reads self by reference, which works because a plain subject delivers nothing
  // during subscribe; self is assigned before the first value.
  self = s.subscribe([&](int v) {
    got.push_back(v);
    self.dispose();
  });
  s.onNext(1);
  s.onNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(self.isDisposed());
  // The entry must really be gone, although it was removed while the subject was going through its
  // observers.
  EXPECT_FALSE(s.hasObservers());
}

TEST(Subject, DisposingTheSubjectFromAHandlerStopsTheDeliveryAndLaterCalls) {
  Subject<int> s;
  std::vector<std::string> log;
  s.subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    s.dispose();
  });
  s.subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  s.onNext(1);
  s.onNext(2);
  s.onCompleted();
  auto rec = rx_test::record<int>();
  // Unlike a disposed reactive property, a disposed subject gives a late subscriber no completion
  // either, so the record stays empty.
  s.subscribe(rec);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
  EXPECT_TRUE(rec->log.empty());
  EXPECT_TRUE(s.isDisposed());
}

TEST(Subject, AValuePublishedFromAHandlerReachesEveryoneAtOnce) {
  Subject<int> s;
  std::vector<std::string> log;
  s.subscribe([&](int v) {
    log.push_back("a" + std::to_string(v));
    // The guard keeps the nested 2 from publishing again. Order: a1, then the whole delivery of 2
    // as a2 and b2, and last b1.
    if (v == 1) s.onNext(2);
  });
  s.subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  s.onNext(1);
  // A plain subject does not reorder: the nested value overtakes the one in progress.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, CompletingFromAHandlerEndsTheDeliveryInProgress) {
  Subject<int> s;
  auto first = rx_test::record<int>(), second = rx_test::record<int>();
  s.subscribe([&](int v) {
    // The recorder is fed by hand and is not itself subscribed, so its text has no C.
    first->onNext(v);
    s.onCompleted();
  });
  s.subscribe(second);
  s.onNext(1);
  EXPECT_EQ(first->text(), "1");
  // The completion overtakes the value: second had not yet been given 1, and must not get it after
  // the C.
  EXPECT_EQ(second->text(), "C");
}

TEST(Subject, NothingAfterTheTerminalEventAndLateSubscribersGetItAtOnce) {
  Subject<int> done, failed;
  auto rec = rx_test::record<int>();
  done.subscribe(rec);
  done.onNext(1);
  done.onCompleted();
  done.onNext(2);
  done.onError(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(rec->text(), "1 C");

  auto late = rx_test::record<int>();
  // There is nothing left to cancel, so the handle comes back already disposed.
  EXPECT_TRUE(done.subscribe(late).isDisposed());
  EXPECT_EQ(late->text(), "C");

  failed.onError(std::make_exception_ptr(std::runtime_error("boom")));
  // The first terminal event wins; the late subscriber gets the error, not this completion.
  failed.onCompleted();
  auto lateFail = rx_test::record<int>();
  failed.subscribe(lateFail);
  EXPECT_EQ(lateFail->text(), "E:boom");
}

TEST(Subject, ASubscriberExceptionPropagatesToTheSenderAndTheSubjectGoesOn) {
  Subject<int> s;
  std::vector<int> got;
  s.subscribe([&](int v) {
    // The exception leaves through onNext, but the handler stays subscribed and receives the 2.
    if (v == 1) throw std::runtime_error("handler");
    got.push_back(v);
  });
  EXPECT_THROW(s.onNext(1), std::runtime_error);
  s.onNext(2);
  EXPECT_EQ(got, (std::vector<int>{2}));
}

TEST(Subject, DroppingTheHandleKeepsTheSubscriptionAndDisposingIsIdempotent) {
  Subject<int> s;
  std::vector<int> got;
  Disposable kept;
  {
    Disposable dropped = s.subscribe([&](int v) { got.push_back(v); });
    // Copies of a handle stand for the same subscription: disposing kept ends it although dropped
    // is long gone.
    kept = dropped;
  }
  s.onNext(1);
  kept.dispose();
  kept.dispose();
  s.onNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST(Subject, ManySubscribersLeavingInAnyOrderKeepTheOthersInOrder) {
  Subject<int> s;
  std::vector<int> got;
  std::vector<Disposable> subs;
  for (int i = 0; i < 100; ++i) subs.push_back(s.subscribe([&got, i](int) { got.push_back(i); }));
  // Two of every three leave, from all over the list; 0, 3, 6 up to 99 remain, 34 observers, still
  // in their order.
  for (int i = 0; i < 100; ++i)
    if (i % 3 != 0) subs[i].dispose();
  s.onNext(0);
  std::vector<int> expected;
  for (int i = 0; i < 100; i += 3) expected.push_back(i);
  EXPECT_EQ(got, expected);
  // Many of these handles are already disposed; disposing them again must not disturb the others.
  for (auto& d : subs) d.dispose();
  EXPECT_FALSE(s.hasObservers());
}

TEST(Subject, AHandlerMayDropTheLastHandleToItsSubject) {
  auto owner = std::make_unique<Subject<int>>();
  std::vector<int> got;
  owner->subscribe([&](int v) {
    got.push_back(v);
    // Destroys the Subject while its onNext is still running, so whatever that call touches
    // afterwards must be kept alive by something other than the object.
    owner.reset();
  });
  owner->onNext(1);  // must not touch freed memory (run under ASan)
  EXPECT_EQ(got, (std::vector<int>{1}));
}

}  // namespace
