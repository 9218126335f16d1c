/*
 * Checks an operator that runs side effects on a stream's notifications while passing them on. A
 * subject sends the values, the operator's actions run first, and then the subscriber is told. The
 * tests cover that order, an action that throws, and how often an action runs when there are no or
 * several subscribers.
 */
#include <stdexcept>
#include <string>

#include "engine/rx/operators/do_action.h"
#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

TEST(DoActionTest, RunsEachSideEffectBeforePassingTheNotificationOn) {
  struct Row {
    const char* name;
    bool fail;
    const char* expected;
  };
  // Lower-case entries come from the side effects, the others from the subscriber. For the failing
  // row 1 gives "n1 1" and the error gives "e:x E:x"; no completion follows an error.
  for (const Row& r : {Row{"completes", false, "n1 1 n2 2 c C"}, Row{"fails", true, "n1 1 e:x E:x"}}) {
    Subject<int> s;
    std::string log;
    auto rec = rx_test::record<int>();
    // The recorder's own lines come after the side effect's in one shared log.
    auto put = [&log](const std::string& t) { log += (log.empty() ? "" : " ") + t; };
    auto stream = s.asObservable() |
                  doAction([&](int v) { put("n" + std::to_string(v)); },
                           [&](std::exception_ptr e) { put("e:" + rx_test::describe(e)); }, [&] { put("c"); });
    stream.subscribe(makeObserver<int>([&](int v) { put(std::to_string(v)); },
                                       [&](std::exception_ptr e) { put("E:" + rx_test::describe(e)); },
                                       [&] { put("C"); }));
    s.onNext(1);
    if (r.fail) {
      s.onError(std::make_exception_ptr(std::runtime_error("x")));
    } else {
      s.onNext(2);
      s.onCompleted();
    }
    EXPECT_EQ(log, r.expected) << r.name;
  }
}

// At 2 the action throws before the value is passed on, so the subscriber sees the error in place
// of 2. The operator also lets go of the subject, and 3 reaches nobody.
TEST(DoActionTest, AThrowingValueActionBecomesTheErrorAndStopsTheStream) {
  Subject<int> s;
  auto rec = rx_test::record<int>();
  (s.asObservable() | doAction([](int v) {
     if (v == 2) throw std::runtime_error("bad value");
   })).subscribe(rec);
  s.onNext(1);
  s.onNext(2);
  s.onNext(3);
  EXPECT_EQ(rec->text(), "1 E:bad value");
  EXPECT_FALSE(s.hasObservers());
}

// The first value arrives with no subscriber and runs nothing. Each of the two subscriptions then
// has its own pass through the action, so the single value 2 makes runs 2.
TEST(DoActionTest, EachSubscriptionRunsTheActionAndNothingRunsUnsubscribed) {
  Subject<int> s;
  int runs = 0;
  auto stream = s.asObservable() | doAction([&](int) { ++runs; });
  s.onNext(1);
  EXPECT_EQ(runs, 0);
  stream.subscribe([](int) {});
  stream.subscribe([](int) {});
  s.onNext(2);
  EXPECT_EQ(runs, 2);
}

}  // namespace
