// One table of operator cases: a pipeline over the subjects a and b (and o, a subject of streams),
// a script of what the test sends, and the notifications the subscriber must see.
//
// Script tokens: "a1" sends 1 on a, "a|" completes a, "a#" fails a with the message "a"; the same
// for b; "oa" / "ob" send the stream a or b on o, "o|" completes o; "f" steps one frame (1/8 s).
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/frame_streams.h"
#include "engine/rx/operators.h"
#include "engine/rx/subject.h"
#include "engine/rx/timers.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// The senders of one case. Each test makes its own set, which must outlive the streams built on
// it; o carries whole streams for the operators that switch between them.
struct Sources {
  Subject<int> a, b;
  Subject<Observable<int>> o;
};

// The name also becomes part of the test's name, so it must be unique and keep to letters, digits
// and underscores.
struct Case {
  const char* name;
  std::function<Observable<int>(Sources&)> build;
  const char* script;
  const char* expected;
};

// Returns the exception for the caller to throw. With the throw written in the lambda itself, no
// return value is needed after it.
std::runtime_error bad(const char* what) { return std::runtime_error(what); }

// The table is a static local, built on the first call, which comes when the tests are registered.
// In expected, C is completion and E: an error with its message; a line without either means the
// stream is still open when the script ends. Times are multiples of the 1/8 s frame: 0.25 s is two
// frames, so six frames give an interval three ticks, "0 1 2". In throttle_waits_for_quiet, 2
// arrives one frame after 1 and replaces it.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"select", [](Sources& s) { return s.a | select([](int x) { return x * 10; }); }, "a1 a2 a|", "10 20 C"},
      {"select_function_throws_becomes_error",
       [](Sources& s) {
         // The throw at 2 becomes the error, and the 3 sent afterwards is no longer seen.
         return s.a | select([](int x) {
                  if (x == 2) throw bad("two");
                  return x;
                });
       },
       "a1 a2 a3", "1 E:two"},
      {"select_changes_type",
       [](Sources& s) { return s.a | select([](int x) { return x * 0.5; }) | select([](double d) { return int(d * 4); }); },
       "a1 a3", "2 6"},
      {"where", [](Sources& s) { return s.a | where([](int x) { return x % 2 == 0; }); }, "a1 a2 a3 a4 a|",
       "2 4 C"},
      {"where_predicate_throws_becomes_error",
       [](Sources& s) {
         return s.a | where([](int x) -> bool {
                  if (x > 1) throw bad("pred");
                  return true;
                });
       },
       "a1 a2 a3", "1 E:pred"},
      {"take_first", [](Sources& s) { return s.a | take(1); }, "a1 a2", "1 C"},
      {"take_two", [](Sources& s) { return s.a | take(2); }, "a5 a6 a7", "5 6 C"},
      {"take_zero_completes_at_once", [](Sources& s) { return s.a | take(0); }, "a1", "C"},
      {"take_passes_early_completion", [](Sources& s) { return s.a | take(3); }, "a1 a|", "1 C"},
      {"scan_first_value_as_is", [](Sources& s) { return s.a | scan([](int t, int x) { return t + x; }); },
       "a1 a2 a3", "1 3 6"},
      {"scan_with_seed", [](Sources& s) { return s.a | scan(10, [](int t, int x) { return t + x; }); }, "a1 a2",
       "11 13"},
      {"scan_function_throws_becomes_error",
       [](Sources& s) {
         // The first value becomes the running total without a call of the function. That is why 1
         // still comes out although the function throws each time; the 2 causes the first call.
         return s.a | scan([](int, int) -> int { throw bad("acc"); });
       },
       "a1 a2 a3", "1 E:acc"},
      {"start_with", [](Sources& s) { return s.a | startWith(7, 8); }, "a1", "7 8 1"},
      {"concat_waits_for_the_first", [](Sources& s) { return concat(s.a.asObservable(), s.b.asObservable()); },
       "b9 a1 b2 a| b3 b|", "1 3 C"},
      {"concat_of_ready_streams", [](Sources& s) { return concat(just(1), fromValues<int>({2, 3}), s.a.asObservable()); },
       "a4 a|", "1 2 3 4 C"},
      {"concat_error_stops", [](Sources& s) { return concat(s.a.asObservable(), s.b.asObservable()); }, "a1 a# b2",
       "1 E:a"},
      {"merge", [](Sources& s) { return merge(s.a.asObservable(), s.b.asObservable()); }, "a1 b2 a| b3 b|",
       "1 2 3 C"},
      {"merge_error_ends_all", [](Sources& s) { return merge(s.a.asObservable(), s.b.asObservable()); },
       "a1 b# a2", "1 E:b"},
      {"merge_of_nothing_completes", [](Sources&) { return merge(std::vector<Observable<int>>{}); }, "", "C"},
      {"switch_follows_newest", [](Sources& s) { return s.o | switchLatest(); }, "oa a1 ob a2 b3 o| b|", "1 3 C"},
      {"switch_completes_after_outer_and_inner", [](Sources& s) { return s.o | switchLatest(); }, "oa a| a7 o|",
       "C"},
      {"switch_waits_for_inner", [](Sources& s) { return s.o | switchLatest(); }, "oa o| a1 a|", "1 C"},
      {"switch_inner_error", [](Sources& s) { return s.o | switchLatest(); }, "oa a#", "E:a"},
      {"distinct_until_changed", [](Sources& s) { return s.a | distinctUntilChanged(); }, "a1 a1 a2 a1 a1",
       "1 2 1"},
      {"skip_until", [](Sources& s) { return s.a | skipUntil(s.b); }, "a1 b0 a2 b0 a3", "2 3"},
      {"skip_until_other_ends_empty", [](Sources& s) { return s.a | skipUntil(s.b); }, "b| a1 a|", "C"},
      {"take_until", [](Sources& s) { return s.a | takeUntil(s.b); }, "a1 a2 b0 a3", "1 2 C"},
      {"take_until_other_ends_empty", [](Sources& s) { return s.a | takeUntil(s.b); }, "a1 b| a2", "1 2"},
      {"take_until_other_error", [](Sources& s) { return s.a | takeUntil(s.b); }, "a1 b# a2", "1 E:b"},
      {"repeat_count", [](Sources&) { return fromValues<int>({1, 2}) | repeat(3); }, "", "1 2 1 2 1 2 C"},
      {"repeat_endless_cut_by_take", [](Sources&) { return fromValues<int>({1, 2}) | repeat() | take(5); }, "",
       "1 2 1 2 1 C"},
      {"repeat_resubscribes_after_completion",
       [](Sources&) {
         // The counter is shared with the factory because the factory runs only on subscription,
         // after this lambda has returned. Each repeat subscribes again and so calls it again,
         // giving 1, 2 and 3.
         auto n = std::make_shared<int>(0);
         return defer([n] { return just(++*n); }) | repeat(3);
       },
       "", "1 2 3 C"},
      {"share_one_subscription",
       [](Sources& s) {
         // Both branches of the merge hang on the same shared stream. The plain branch is
         // subscribed first, so 1 gives "1 10", and C comes once, after both branches have
         // completed.
         auto shared = s.a | select([](int x) { return x; }) | share();
         return merge(shared, shared | select([](int x) { return x * 10; }));
       },
       "a1 a2 a|", "1 10 2 20 C"},
      {"sample_by_ticks", [](Sources& s) { return s.a | sample(s.b); }, "a1 a2 b0 b0 a3 a| b0", "2 3 C"},
      {"sample_by_time", [](Sources& s) { return s.a | sample(0.25f); }, "a1 f a2 f f a3 f f", "2 3"},
      {"throttle_waits_for_quiet", [](Sources& s) { return s.a | throttle(0.25f); }, "a1 f a2 f f f", "2"},
      {"throttle_flushes_on_completion", [](Sources& s) { return s.a | throttle(0.25f); }, "a1 a2 a|", "2 C"},
      {"every_update", [](Sources&) { return everyUpdate() | select([](std::int64_t n) { return int(n); }) | take(3); },
       "f f f f", "0 1 2 C"},
      {"timer_fires_once", [](Sources&) { return timer(0.25f) | select([](std::int64_t n) { return int(n); }); },
       "f f f", "0 C"},
      {"interval", [](Sources&) { return interval(0.25f) | select([](std::int64_t n) { return int(n); }); },
       "f f f f f f", "0 1 2"},
      {"defer_factory_throws_becomes_error",
       [](Sources&) { return defer([]() -> Observable<int> { throw bad("factory"); }); }, "", "E:factory"},
  };
  return table;
}

class OperatorTable : public rx_test::RxTest, public ::testing::WithParamInterface<Case> {};

// Sends the script's tokens in order, split at white space. The function returns void because
// ASSERT_GE needs that; a failed assertion leaves only this function, and the caller still
// compares what was recorded.
void play(Sources& s, const std::string& script, rx_test::RxTest& t, const std::function<void()>& frame) {
  std::istringstream in(script);
  std::string tok;
  (void)t;
  while (in >> tok) {
    if (tok == "f") {
      frame();
      continue;
    }
    // The second character is read below as the kind of token, so only "f" may stand alone.
    ASSERT_GE(tok.size(), 2u) << tok;
    const char kind = tok[1];
    // Handled before a and b because o sends streams, not numbers. A kind other than "|" and "a"
    // sends b.
    if (tok[0] == 'o') {
      if (kind == '|')
        s.o.onCompleted();
      else
        s.o.onNext(kind == 'a' ? s.a.asObservable() : s.b.asObservable());
      continue;
    }
    // A first letter other than a lands on b, so a mistyped token is not reported. What follows
    // the letter is read as a whole number, and a text that is none makes stoi throw. The 0 in
    // "b0" is just a tick for operators that use b as a signal.
    Subject<int>& target = tok[0] == 'a' ? s.a : s.b;
    if (kind == '|')
      target.onCompleted();
    else if (kind == '#')
      target.onError(std::make_exception_ptr(std::runtime_error(std::string(1, tok[0]))));
    else
      target.onNext(std::stoi(tok.substr(1)));
  }
}

// Subscribes before the script is played. Streams that are ready at once, such as fromValues or
// defer, have then already delivered, so their cases can have an empty script.
TEST_P(OperatorTable, Notifications) {
  const Case& c = GetParam();
  Sources s;
  auto rec = rx_test::record<int>();
  c.build(s).subscribe(rec);
  play(s, c.script, *this, [this] { frames(); });
  EXPECT_EQ(rec->text(), c.expected) << "script: " << c.script;
}

// Makes one test per table row and names it after the row instead of its index, so a single
// operator case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Rx, OperatorTable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
