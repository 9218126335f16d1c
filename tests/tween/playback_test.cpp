/*
 * Plays laws as streams against the engine's frames and checks which values arrive, when, and how
 * a stream ends. record() subscribes and collects values, completion and error, and step() runs
 * frames that the expected values put at 0.25 s each. A play takes its start time at subscription,
 * sends its first value inside that call, then one per frame while its clock runs. It completes in
 * the first frame whose elapsed time is greater than the finish, so landing exactly on the finish
 * costs one more frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "tests/tween/tween_fixture.h"
#include "tween/composite_tween.h"
#include "tween/easing.h"
#include "tween/pausable_scheduler.h"
#include "tween/time_scheduler.h"
#include "tween/tweener.h"
#include "tween/unscaled_time_scheduler.h"

using namespace Forgeline::UniTween;
using tween_testing::record;
using Flowlet::Unit;

namespace {

using PlaybackTest = tween_testing::TweenTest;

TEST_F(PlaybackTest, FirstValueInsideSubscribeThenEachFrameThenExactlyTheEndAndCompletion) {
  step(3);  // the play starts from the clock's time at subscription, not from 0
  auto r = record(Tweener::Play(Easing::Linear(1.f)));
  EXPECT_EQ(r->values, (std::vector<float>{0}));
  step(4);
  EXPECT_EQ(r->values, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_FALSE(r->completed);  // elapsed 1 is not past the finish
  step();
  // The end value appears twice: once at elapsed 1, which equals the finish, and once clamped at
  // 1.25, together with completion.
  EXPECT_EQ(r->values, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1}));
  EXPECT_TRUE(r->completed);
  step(3);
  EXPECT_EQ(r->values.size(), 6u);
}

TEST_F(PlaybackTest, EveryEasingEndsOnItsExactEndValue) {
  for (int i = 0; i < Easing::kCurveCount; ++i) {
    auto type = static_cast<Easing::Type>(i);
    auto r = record(Tweener::Play(Easing::Interpolate(type, 0.3f)));
    // The second frame, at 0.5, is already past 0.3, so the third must add nothing.
    step(3);
    ASSERT_TRUE(r->completed) << i;
    // The end is the curve's own value at 1, which for InBack is not exactly 1.
    EXPECT_EQ(r->values.back(), Easing::Function(type)(1.f)) << i;
  }
}

TEST_F(PlaybackTest, EachSubscriptionPlaysFromItsOwnStart) {
  auto stream = Tweener::Play(Easing::Linear(1.f));
  step(2);  // building the stream read no time
  auto a = record(stream);
  step(4);
  auto b = record(stream);
  step(1);
  // a has had five frames, so its elapsed time is 1.25, while b has had one since its own
  // subscription.
  EXPECT_TRUE(a->completed);
  EXPECT_EQ(b->values, (std::vector<float>{0, 0.25f}));
}

TEST_F(PlaybackTest, AnEpsilonLawEndsInTheNextFrame) {
  // The zero duration becomes a tiny positive one, so elapsed 0 still yields the start value and
  // any real frame is past the end.
  auto r = record(Tweener::Play(Easing::OutQuad(0.f)));
  EXPECT_EQ(r->values, (std::vector<float>{0}));
  step();
  EXPECT_EQ(r->values, (std::vector<float>{0, 1}));
  EXPECT_TRUE(r->completed);
}

TEST_F(PlaybackTest, PausableClockHoldsThePlayAndResumesFromTheHeldTime) {
  auto clock = std::make_shared<PausableScheduler>();
  auto r = record(Tweener::Play(Easing::Linear(2.f), clock));
  step(4);  // 1 s in
  clock->Pause();
  const auto before = r->values.size();
  step(20);  // 5 s paused
  EXPECT_EQ(r->values.size(), before);
  // The clock stands at the moment of the pause, so the 5 s that follow are not part of the play's
  // elapsed time.
  EXPECT_EQ(clock->Now(), 1.f);
  clock->Resume();
  step(1);
  EXPECT_EQ(r->values.back(), 0.625f);  // elapsed 1.25
  step(3);
  EXPECT_FALSE(r->completed);  // elapsed exactly 2
  step(1);
  EXPECT_TRUE(r->completed);
  EXPECT_EQ(r->values.back(), 1.f);
}

TEST_F(PlaybackTest, PauseTwiceKeepsTheFirstHeldTimeAndResumeOnARunningClockIsNothing) {
  for (int kind = 0; kind < 2; ++kind) {
    std::shared_ptr<PausableClock> clock;
    if (kind == 0)
      clock = std::make_shared<PausableScheduler>();
    else
      clock = std::make_shared<PausableUnscaledScheduler>();
    step(2);
    // In the second round the engine has already run 7 frames, or 1.75 s, so 0.5 shows that the
    // clock counts from its own creation.
    EXPECT_EQ(clock->Now(), 0.5f);
    clock->Resume();
    EXPECT_EQ(clock->Now(), 0.5f);
    clock->Pause();
    EXPECT_TRUE(clock->Paused());
    step(2);
    // A repeated pause must not take a new held time: after four paused frames the clock still
    // resumes at 0.5.
    clock->Pause();
    step(2);
    clock->Resume();
    EXPECT_FALSE(clock->Paused());
    EXPECT_EQ(clock->Now(), 0.5f);
    step(1);
    EXPECT_EQ(clock->Now(), 0.75f);
  }
}

TEST_F(PlaybackTest, ATimeScaleOfZeroStallsOnlyTheScaledClock) {
  eng().setTimeScale(0);
  auto scaled = record(Tweener::Play(Easing::Linear(1.f), std::make_shared<TimeScheduler>()));
  auto unscaled = record(Tweener::Play(Easing::Linear(1.f), std::make_shared<UnscaledTimeScheduler>()));
  step(8);
  // One value at subscription and one for each of the 8 frames make 9; the elapsed time stays 0,
  // so the play cannot finish.
  EXPECT_EQ(scaled->values, std::vector<float>(9, 0.f));  // resent each frame, never paused
  EXPECT_FALSE(scaled->completed);
  EXPECT_TRUE(unscaled->completed);
  EXPECT_EQ(unscaled->values.back(), 1.f);
  eng().setTimeScale(1);
  // Five frames are 1.25 s of scaled time, just past the duration of 1.
  step(5);
  EXPECT_TRUE(scaled->completed);
}

TEST_F(PlaybackTest, DisposingARunningPlayCompletesItAtTheNextStepWithoutAValue) {
  auto clock = std::make_shared<PausableScheduler>();
  auto running = record(Tweener::Play(Easing::Linear(2.f)));
  auto paused = record(Tweener::Play(Easing::Linear(2.f), clock));
  step();
  clock->Pause();
  running->subscription.dispose();
  paused->subscription.dispose();
  // Copies, because the recorders stay live and would otherwise be compared with themselves after
  // the next step.
  const auto runningValues = running->values, pausedValues = paused->values;
  EXPECT_FALSE(running->completed);
  step();
  EXPECT_TRUE(running->completed);
  EXPECT_TRUE(paused->completed);  // without waiting for the clock to resume
  EXPECT_EQ(running->values, runningValues);
  EXPECT_EQ(paused->values, pausedValues);
}

TEST_F(PlaybackTest, ALawErrorEndsTheStreamAtSubscription) {
  // A composite without segments has finish time 0 but throws when asked for a position. The first
  // position is computed inside the subscribe call, so the exception becomes the stream's error
  // before any value.
  auto r = record(Tweener::Play(std::make_shared<CompositeTween>(std::vector<CompositeTween::Segment>{})));
  EXPECT_TRUE(r->values.empty());
  EXPECT_EQ(r->error, "Index was outside the bounds of the array.");
}

TEST_F(PlaybackTest, SleepSendsAUnitPerFrameUntilPastItsDuration) {
  // Units go out at 0, 0.25, 0.5 and 0.75; the last is the first time past 0.5 and also completes
  // the stream.
  auto r = record(Tweener::Sleep(0.5f));
  EXPECT_EQ(r->values.size(), 1u);
  step(2);
  EXPECT_EQ(r->values.size(), 3u);
  EXPECT_FALSE(r->completed);
  step();
  EXPECT_EQ(r->values.size(), 4u);
  EXPECT_TRUE(r->completed);

  auto held = record(Tweener::Sleep(0.25f, 9));
  step(2);
  EXPECT_EQ(held->values, (std::vector<int>{9, 9, 9}));
  EXPECT_TRUE(held->completed);
}

TEST_F(PlaybackTest, StayAndHoldsAfterAStream) {
  auto seven = record(Tweener::Stay(7));
  EXPECT_EQ(seven->values, (std::vector<int>{7}));
  EXPECT_TRUE(seven->completed);
  auto after = record(Tweener::Stay(Flowlet::fromValues<int>({1, 2}), 7));
  EXPECT_EQ(after->values, (std::vector<int>{1, 2, 7}));
  EXPECT_TRUE(after->completed);
  auto then = record(Tweener::Sleep(Flowlet::fromValues<int>({1}), 0.25f, 5));
  // The hold begins as soon as the source completes, so the first 5 follows the 1 without a frame
  // between them.
  EXPECT_EQ(then->values, (std::vector<int>{1, 5}));
  step(2);
  EXPECT_EQ(then->values, (std::vector<int>{1, 5, 5, 5}));
  EXPECT_TRUE(then->completed);
}

TEST_F(PlaybackTest, SleepOfAStreamHoldsItsLastValue) {
  // A stream that completes inside the subscribe call still gets its hold.
  auto ready = record(Tweener::Sleep(Flowlet::fromValues<int>({1, 2, 3}), 2.f));
  // The second 3 is the first value of the hold. Eight frames reach exactly 2 s and 12 values, and
  // the ninth frame completes.
  EXPECT_EQ(ready->values, (std::vector<int>{1, 2, 3, 3}));
  step(8);
  EXPECT_EQ(ready->values.size(), 12u);
  EXPECT_FALSE(ready->completed);
  step();
  EXPECT_TRUE(ready->completed);
  EXPECT_EQ(ready->values.back(), 3);

  Flowlet::Subject<int> later;
  auto hot = record(Tweener::Sleep(later.asObservable(), 0.25f));
  step();
  later.onNext(4);
  later.onCompleted();
  // The hold is timed from the source's completion, not from the subscription one frame earlier,
  // so two more frames are needed for 0.25 s.
  EXPECT_EQ(hot->values, (std::vector<int>{4, 4}));
  step(2);
  EXPECT_TRUE(hot->completed);

  // Without a last value there is nothing to hold, so the stream completes at once despite the 2
  // s.
  auto none = record(Tweener::Sleep(Flowlet::empty<int>(), 2.f));
  EXPECT_TRUE(none->values.empty());
  EXPECT_TRUE(none->completed);
}

}  // namespace
