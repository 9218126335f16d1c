// The per-frame stream with an initial value, stepped by the engine's frame.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/rx/unhandled_error.h"
#include "engine/rx/unit.h"
#include "foundation/observable_ex.h"
#include "support/engine_fixture.h"

using namespace Flowlet;

namespace {

// A routine that counts its steps, sends the step number each step, completes when the token is
// cancelled, and completes by itself after `last` steps when `last` > 0.
struct Probe {
  int steps = 0;
  bool sawCancel = false;
  int last = 0;
  // The routine keeps a pointer to this object, so the Probe has to outlive every routine made
  // from it, including the step in which a cancelled one finishes.
  auto factory() {
    return [this](ObserverPtr<int> o, CancellationToken token) {
      return [this, o, token]() {
        ++steps;
        // Checked before anything is sent, so a cancelled routine adds one step but no value.
        // Returning false tells the runner to drop the routine.
        if (token.isCancellationRequested()) {
          sawCancel = true;
          o->onCompleted();
          return false;
        }
        o->onNext(steps);
        if (last > 0 && steps == last) {
          o->onCompleted();
          o->onNext(-1);  // after the completion: must not arrive
          return false;
        }
        return true;
      };
    };
  }
};

// Flattens a stream into one line: values as numbers, E for an error and C for completion, so
// order and absence can be compared in one string. The observer points back to this object, which
// must stay alive while events can arrive.
struct Log {
  std::vector<std::string> lines;
  ObserverPtr<int> observer() {
    return makeObserver<int>([this](int v) { lines.push_back(std::to_string(v)); },
                             [this](std::exception_ptr) { lines.push_back("E"); }, [this] { lines.push_back("C"); });
  }
  std::string text() const {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

using FromMicroCoroutineWithInitialValue = testing_support::EngineTest;

TEST_F(FromMicroCoroutineWithInitialValue, SendsTheInitialValueInsideSubscribeThenStepsFromTheNextFrame) {
  Probe probe;
  Log log;
  auto stream = ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0, FrameCountType::Update);
  EXPECT_EQ(probe.steps, 0);  // building runs nothing
  // The initial value is delivered before subscribe returns, while the routine waits for a frame,
  // so the log holds 0 with no step counted.
  stream.subscribe(log.observer());
  EXPECT_EQ(log.text(), "0");
  EXPECT_EQ(probe.steps, 0);
  frames(2);
  EXPECT_EQ(log.text(), "0 1 2");
}

TEST_F(FromMicroCoroutineWithInitialValue, TheInitialValueArrivesEvenWhenTheRoutineSendsNothing) {
  std::vector<Unit> got;
  ObservableEx::FromMicroCoroutineWithInitialValue(
      [](ObserverPtr<Unit>, CancellationToken) { return [] { return false; }; }, Unit{})
      .subscribe([&](Unit u) { got.push_back(u); });
  // Checked before any frame runs, so the value can only have come from the subscription itself;
  // the second check shows that the frame adds nothing.
  EXPECT_EQ(got.size(), 1u);
  frames(1);
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(FromMicroCoroutineWithInitialValue, EachPhaseStepsInItsOwnPartOfTheFrame) {
  struct Row {
    FrameCountType phase;
    int stepsInOneFrame;  // a 0.04 s frame holds two 0.02 s physics steps
  };
  // A deque also leaves existing elements where they are when it grows, so the routines' pointers
  // stay valid.
  std::deque<Probe> probes;  // outlive their routines, which end a frame after disposal
  for (Row row : {Row{FrameCountType::Update, 1}, Row{FrameCountType::FixedUpdate, 2},
                  Row{FrameCountType::EndOfFrame, 1}}) {
    Probe& probe = probes.emplace_back();
    Log log;
    Disposable d =
        ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0, row.phase).subscribe(log.observer());
    eng().step(0.04f);
    EXPECT_EQ(probe.steps, row.stepsInOneFrame) << static_cast<int>(row.phase);
    d.dispose();
    // Lets the cancelled routine take its last step and send its completion while this round's log
    // still exists.
    eng().step(0.04f);
  }
}

TEST_F(FromMicroCoroutineWithInitialValue, DisposingInTheSameFrameCancelsBeforeTheFirstStep) {
  Probe probe;
  Log log;
  Disposable d = ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0).subscribe(log.observer());
  d.dispose();
  frames(3);
  // The single step is the routine noticing the cancellation; the 0 had already arrived inside
  // subscribe.
  EXPECT_EQ(probe.steps, 1);
  EXPECT_TRUE(probe.sawCancel);
  // Disposing only cancels the token: the completion the routine sends on seeing it still arrives.
  EXPECT_EQ(log.text(), "0 C");
}

TEST_F(FromMicroCoroutineWithInitialValue, ACompletedRoutineEndsTheSubscriptionAndLaterValuesAreDropped) {
  Probe probe;
  probe.last = 2;
  Log log;
  Disposable d = ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0).subscribe(log.observer());
  frames(4);
  // The routine also sends -1 after completing, and its absence shows that the stream is closed at
  // the completion. Two of the four frames find nothing left to step.
  EXPECT_EQ(log.text(), "0 1 2 C");
  EXPECT_TRUE(d.isDisposed());
  EXPECT_EQ(probe.steps, 2);
}

TEST_F(FromMicroCoroutineWithInitialValue, ARoutineErrorReachesTheSubscriberAndEndsTheSubscription) {
  Log log;
  CancellationToken seen;
  ObservableEx::FromMicroCoroutineWithInitialValue(
      [&](ObserverPtr<int> o, CancellationToken token) {
        // Kept outside the routine so the test can see that the error also cancels the token.
        seen = token;
        return [o] {
          o->onError(std::make_exception_ptr(std::runtime_error("routine")));
          o->onNext(5);
          return false;
        };
      },
      0)
      .subscribe(log.observer());
  frames(1);
  // The 5 sent after the error is dropped.
  EXPECT_EQ(log.text(), "0 E");
  EXPECT_TRUE(seen.isCancellationRequested());
}

TEST_F(FromMicroCoroutineWithInitialValue, ASubscriberThatThrowsEndsTheSubscriptionAndTheRunnerReportsIt) {
  std::vector<std::string> reported;
  auto previous = setUnhandledErrorHook([&](std::exception_ptr) { reported.push_back("hook"); });
  Probe probe;
  // Throws on the first step's value and not on the initial 0, which is delivered inside
  // subscribe, so the exception arises while the runner is stepping.
  ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0).subscribe([](int v) {
    if (v == 1) throw std::runtime_error("subscriber");
  });
  frames(3);
  // The hook refers to a local vector, so it must be taken out before the test ends.
  setUnhandledErrorHook(previous);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(probe.steps, 1);  // the routine that threw is gone
}

TEST_F(FromMicroCoroutineWithInitialValue, AnUnknownPhaseFailsAfterTheInitialValue) {
  Probe probe;
  Log log;
  // 3 names no phase. The check comes only after the initial value has been sent, so the
  // subscriber has already received 0 when subscribe throws.
  auto stream = ObservableEx::FromMicroCoroutineWithInitialValue(probe.factory(), 0, static_cast<FrameCountType>(3));
  try {
    stream.subscribe(log.observer());
    FAIL() << "subscribed";
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Invalid FrameCountType:3");
  }
  EXPECT_EQ(log.text(), "0");
}

}  // namespace
