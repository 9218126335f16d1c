// The ownership rule: a source keeps its subscribers' chains alive, a subscription handle does not.
// So a chain that is never disposed is freed together with the hot sources it listens to, with no
// cycle keeping it (the subscriber's captured token must be released).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/operators.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// Builds one operator chain at a time on fresh hot subjects and subscribes a lambda that owns a
// shared token, which the test watches through a weak pointer. Each table row pairs a builder with
// a drive step that brings the operator into the state to be checked. The token must survive the
// drive step and be gone once the subjects are destroyed.
struct Hot {
  Subject<int> a, b;
  Subject<Observable<int>> o;
};

struct Chain {
  const char* name;
  std::function<Observable<int>(Hot&)> build;
  // Some operators hold a different source once driven: completing a moves concat on to b, so the
  // chain then hangs on b alone.
  std::function<void(Hot&)> drive;  // what happens before the sources are dropped
};

const std::vector<Chain>& chains() {
  // Built on the first call, so the suite instantiation can read it during static initialisation.
  static const std::vector<Chain> list = {
      {"select_where", [](Hot& h) { return h.a | select([](int x) { return x; }) | where([](int) { return true; }); },
       [](Hot& h) { h.a.onNext(1); }},
      {"concat", [](Hot& h) { return concat(h.a.asObservable(), h.b.asObservable()); },
       [](Hot& h) { h.a.onCompleted(); }},
      {"merge", [](Hot& h) { return merge(h.a.asObservable(), h.b.asObservable()); }, [](Hot&) {}},
      {"switch", [](Hot& h) { return h.o | switchLatest(); }, [](Hot& h) { h.o.onNext(h.a.asObservable()); }},
      {"take_until", [](Hot& h) { return h.a | takeUntil(h.b); }, [](Hot&) {}},
      {"skip_until", [](Hot& h) { return h.a | skipUntil(h.b); }, [](Hot& h) { h.b.onNext(0); }},
      {"sample", [](Hot& h) { return h.a | sample(h.b); }, [](Hot& h) { h.a.onNext(1); }},
      {"share", [](Hot& h) { return h.a | share(); }, [](Hot& h) { h.a.onNext(1); }},
      {"publish_connected",
       [](Hot& h) {
         auto p = h.a | publish();
         // The connection handle is dropped and p leaves scope, yet the connection must stay up
         // through h.a.
         p.connect();
         return p.asObservable();
       },
       [](Hot&) {}},
      {"read_only_property",
       [](Hot& h) { return ReadOnlyReactiveProperty<int>(h.a.asObservable()).asObservable(); },
       [](Hot& h) { h.a.onNext(2); }},
      {"distinct_scan_start_with",
       [](Hot& h) { return h.a | distinctUntilChanged() | scan(std::plus<>{}) | startWith(0); },
       [](Hot& h) { h.a.onNext(3); }},
  };
  return list;
}

class Ownership : public rx_test::RxTest, public ::testing::WithParamInterface<Chain> {};

TEST_P(Ownership, ANeverDisposedChainIsFreedWithItsSources) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  {
    auto hot = std::make_unique<Hot>();
    Disposable handle = GetParam().build(*hot).subscribe([token](int) {});
    // Drops the test's own reference; from here the token lives just as long as the subscriber
    // that captured it.
    token.reset();
    GetParam().drive(*hot);
    // Without this check a chain freed too early would also pass the final expectation.
    EXPECT_FALSE(watch.expired()) << "the sources keep the chain";
  }
  EXPECT_TRUE(watch.expired()) << "a cycle keeps the chain alive";
}

// The row name becomes part of the test name, so a new row needs a unique one of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rx, Ownership, ::testing::ValuesIn(chains()),
                         [](const ::testing::TestParamInfo<Chain>& i) { return std::string(i.param.name); });

}  // namespace
