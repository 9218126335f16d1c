// Where exceptions go: a user function's exception becomes the stream's error (see the operator
// table); a subscriber's exception propagates back through the operators to whoever sent the value.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/operators.h"
#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// The sent 1 becomes 2 in select, passes where, and leaves scan unchanged as its first value, so
// the subscriber throws at v == 2. The exception comes out of onNext and is not turned into a
// stream error.
TEST(ErrorPropagation, SubscriberExceptionReachesTheSenderThroughOperators) {
  Subject<int> s;
  auto chain = s | select([](int x) { return x + 1; }) | where([](int) { return true; }) | scan(std::plus<>{});
  chain.subscribe([](int v) {
    if (v == 2) throw std::logic_error("subscriber");
  });
  EXPECT_THROW(s.onNext(1), std::logic_error);
}

TEST(ErrorPropagation, ErrorHandlerReceivesTheOriginalException) {
  Subject<int> s;
  std::string seen;
  (s | select([](int) -> int { throw std::out_of_range("range"); }))
      .subscribe([](int) {}, [&](std::exception_ptr e) { seen = rx_test::describe(e); });
  s.onNext(1);
  EXPECT_EQ(seen, "range");
}

// This subscriber gives no error handler, so the error is thrown out of onError instead of being
// lost.
TEST(ErrorPropagation, AnUnhandledStreamErrorIsRethrownToTheSender) {
  Subject<int> s;
  s.subscribe([](int) {});
  EXPECT_THROW(s.onError(std::make_exception_ptr(std::runtime_error("nobody listens"))), std::runtime_error);
}

// The throw at 2 ends the stream and drops the subscription to s on the way, so 3 finds no
// observer and the record stays at the error.
TEST(ErrorPropagation, AnErrorStopsTheChainAndReleasesItsUpstream) {
  Subject<int> s;
  auto rec = rx_test::record<int>();
  (s | select([](int x) {
     if (x == 2) throw std::runtime_error("two");
     return x;
   })).subscribe(rec);
  s.onNext(1);
  s.onNext(2);
  EXPECT_FALSE(s.hasObservers());
  s.onNext(3);
  EXPECT_EQ(rec->text(), "1 E:two");
}

// Disposing the end of the chain reaches through both operators to the subject. Neither 2 nor the
// completion is recorded, hence "1" without a C.
TEST(ErrorPropagation, DisposingAChainStopsDeliveryAndReleasesTheSource) {
  Subject<int> s;
  auto rec = rx_test::record<int>();
  Disposable d = (s | select([](int x) { return x; }) | where([](int) { return true; })).subscribe(rec);
  s.onNext(1);
  d.dispose();
  s.onNext(2);
  s.onCompleted();
  EXPECT_EQ(rec->text(), "1");
  EXPECT_FALSE(s.hasObservers());
}

}  // namespace
