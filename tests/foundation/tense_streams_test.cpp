// Tense subjects, publishing with a tense and selecting by tense.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/subject.h"
#include "foundation/tense_observable_extensions.h"
#include "foundation/tense_observer_extensions.h"
#include "foundation/tense_subject.h"

using namespace ExtraFlowlet;

namespace {

// Publishes values tagged with a tense through Will, Do and Did and checks what the When selectors
// let through. Log turns values, errors and completion into short tokens, and join puts them in
// one string, so a single comparison covers content, order and the terminal event. Subscriptions
// come before the publishing, because the streams replay nothing.
std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (auto& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

// The lambdas of observer() capture this, so a Log must stay where it is and outlive the last
// event of the streams it is subscribed to.
template <class T>
struct Log {
  std::vector<std::string> lines;
  Flowlet::ObserverPtr<T> observer() {
    return Flowlet::makeObserver<T>(
        [this](const T& v) {
          // std::to_string has no overload for Unit, so that branch has to be discarded at compile
          // time; a plain if would not build for Log<Unit>.
          if constexpr (std::is_same_v<T, Flowlet::Unit>)
            lines.push_back("u");
          else
            lines.push_back(std::to_string(v));
        },
        [this](std::exception_ptr) { lines.push_back("E"); }, [this] { lines.push_back("C"); });
  }
};

struct Selection {
  const char* name;
  // A plain function pointer is enough because the lambdas in the rows capture nothing.
  Flowlet::Observable<int> (*select)(const TenseSubject<int>&);
  const char* expected;
};

class TenseSelection : public ::testing::TestWithParam<Selection> {};

TEST_P(TenseSelection, PicksTheValuesOfOneTenseInOrder) {
  TenseSubject<int> progress;
  Log<int> log;
  GetParam().select(progress).subscribe(log.observer());
  // The run publishes 1 as Will, 2 and 4 as Do and 3 as Did, then completes. WhenDo should
  // therefore log "2 4 C": the completion passes whatever the tense.
  Will(progress, 1);
  Do(progress, 2);
  Did(progress, 3);
  Do(progress, 4);
  progress.OnCompleted();
  EXPECT_EQ(join(log.lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tense, TenseSelection,
    ::testing::Values(Selection{"WhenDo", [](const TenseSubject<int>& s) { return WhenDo(s); }, "2 4 C"},
                      Selection{"WhenDid", [](const TenseSubject<int>& s) { return WhenDid(s); }, "3 C"},
                      Selection{"WhenWill", [](const TenseSubject<int>& s) { return WhenWill(s); }, "1 C"},
                      Selection{"When_Do", [](const TenseSubject<int>& s) { return When(s, Tense::Do); }, "2 4 C"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(TenseStreams, TheNumberingStartsWithDo) {
  // With Do at 0, a value-initialised Tense reads as Do.
  EXPECT_EQ(static_cast<int>(Tense::Do), 0);
  EXPECT_EQ(static_cast<int>(Tense::Will), 1);
  EXPECT_EQ(static_cast<int>(Tense::Did), 2);
}

TEST(TenseStreams, BareTensesBecomeUnitValues) {
  TenseSubject<> phases;
  Log<Flowlet::Unit> dids, dos;
  WhenDid(phases).subscribe(dids.observer());
  WhenDo(phases).subscribe(dos.observer());
  Did(phases);
  Do(phases);
  Did(phases);
  EXPECT_EQ(join(dids.lines), "u u");
  EXPECT_EQ(join(dos.lines), "u");
}

TEST(TenseStreams, ViewsAreColdAndLateSubscribersSeeOnlyLaterValues) {
  TenseSubject<float> progress;
  // One view is subscribed twice, before and after 0.25. The second subscriber gets just 0.5, so
  // the view holds no values of its own.
  auto does = WhenDo(progress);
  std::vector<float> first, second;
  does.subscribe([&](float v) { first.push_back(v); });
  Do(progress, 0.25f);
  does.subscribe([&](float v) { second.push_back(v); });
  Do(progress, 0.5f);
  EXPECT_EQ(first, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(second, (std::vector<float>{0.5f}));
  EXPECT_FALSE(progress.IsRequiredSubscribeOnCurrentThread());
}

TEST(TenseStreams, ErrorsPassThroughAndDisposeEndsTheInnerSubject) {
  TenseSubject<int> failing, disposed;
  Log<int> a, b;
  WhenDid(failing).subscribe(a.observer());
  failing.OnError(std::make_exception_ptr(std::runtime_error("x")));
  WhenDo(disposed).subscribe(b.observer());
  disposed.Dispose();
  // Publishing after Dispose has to be dropped without throwing. The empty log also shows that
  // Dispose sends neither an error nor a completion.
  Do(disposed, 1);
  EXPECT_EQ(join(a.lines), "E");
  EXPECT_TRUE(b.lines.empty());
  EXPECT_TRUE(disposed.Subject().isDisposed());
}

TEST(TenseStreams, PublishesThroughTheLibrarysOwnObservers) {
  // A raw subject of pairs, value first and tense second, shows that the helpers do not depend on
  // TenseSubject.
  Flowlet::Subject<std::pair<int, Tense>> raw;
  std::vector<int> got;
  WhenDid(raw.asObservable()).subscribe([&](int v) { got.push_back(v); });
  Did(*raw.asObserver(), 7);
  Do(*raw.asObserver(), 8);
  EXPECT_EQ(got, (std::vector<int>{7}));
}

}  // namespace
