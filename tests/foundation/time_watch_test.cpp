// The stopwatch on a fixed frame step.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/frame_loop.h"
#include "engine/rx/subject.h"
#include "foundation/time_watch.h"
#include "support/engine_fixture.h"

using namespace Forgeline::Timer;

namespace {

// 1/16 s is exact in binary, so sums of steps compare exactly.
constexpr float kDt = 0.0625f;

// Runs frames of a fixed length and counts the routines in the main frame loop, which is how the
// tests notice a subscription left behind.
class TimeWatchTest : public testing_support::EngineTest {
 protected:
  void step(int n = 1) { frames(n, kDt); }
  std::size_t routines() { return Flowlet::FrameLoop::main().count(); }
};

TEST_F(TimeWatchTest, StartsAtZeroInsideStartAndSumsEachFrameStep) {
  TimeWatch watch;
  std::vector<float> times;
  watch.TimeAsObservable().subscribe([&](float t) { times.push_back(t); });
  watch.Start();
  // Checked before any frame has run: the 0 has to be published by Start itself.
  EXPECT_EQ(times, (std::vector<float>{0.f}));
  EXPECT_TRUE(watch.IsPlaying());
  step(3);
  EXPECT_EQ(times, (std::vector<float>{0.f, kDt, 2 * kDt, 3 * kDt}));
  watch.Stop();
  step(2);
  EXPECT_EQ(watch.Time(), 3 * kDt);
  EXPECT_FALSE(watch.IsPlaying());
}

TEST_F(TimeWatchTest, PausedFramesAddNothingAndResumeGoesOnFromThePausedTime) {
  TimeWatch watch;
  std::vector<bool> playing;
  watch.IsPlayingAsObservable().subscribe([&](bool p) { playing.push_back(p); });
  watch.Start();
  step(2);
  watch.Pause();
  // The second Pause changes nothing in the time but still publishes false, which gives the two
  // false entries below.
  watch.Pause();
  step(5);
  // Two frames ran before the pause, so the time stays at 0.125 through the five paused ones; the
  // single frame after Resume brings it to 0.1875.
  EXPECT_EQ(watch.Time(), 2 * kDt);
  watch.Resume();
  step(1);
  EXPECT_EQ(watch.Time(), 3 * kDt);
  EXPECT_EQ(playing, (std::vector<bool>{true, false, false, true}));  // every write publishes
}

TEST_F(TimeWatchTest, ResumeAfterStopReadsPlayingButTheTimeStands) {
  TimeWatch watch;
  watch.Start();
  step(1);
  watch.Stop();
  // After Stop, Resume changes what IsPlaying reports but sets no time running, so three more
  // frames leave the single step of 0.0625.
  watch.Resume();
  step(3);
  EXPECT_TRUE(watch.IsPlaying());
  EXPECT_EQ(watch.Time(), kDt);
}

TEST_F(TimeWatchTest, StartAfterPauseRestartsWithOneSubscription) {
  TimeWatch watch;
  watch.Start();
  step(2);
  watch.Pause();
  int published = 0;
  // Subscribed after the paused run, so the counter sees just the second run. A surviving first
  // subscription would add extra values per frame.
  watch.TimeAsObservable().subscribe([&](float) { ++published; });
  watch.Start();
  EXPECT_EQ(watch.Time(), 0.f);
  step(3);
  EXPECT_EQ(published, 1 + 3);  // the 0 at Start, then one value per frame
  EXPECT_EQ(watch.Time(), 3 * kDt);
  step(1);
  EXPECT_EQ(routines(), 1u);  // the paused run's routine is gone
}

TEST_F(TimeWatchTest, SumsTheGivenOscillatorOrScheduler) {
  Flowlet::Subject<float> steps;
  TimeWatch fromStream(steps.asObservable());
  fromStream.Start();
  steps.onNext(0.5f);
  steps.onNext(0.25f);
  // No frame has run here; 0.5 + 0.25 comes entirely from the stream given to the constructor.
  EXPECT_EQ(fromStream.Time(), 0.75f);

  // With the time scale at 0 a scaled frame step is 0, while the unscaled scheduler still delivers
  // the full step: 0.125 after two frames.
  eng().setTimeScale(0);
  TimeWatch real(std::make_shared<UnscaledTimeScheduler>());
  TimeWatch scaled(std::make_shared<TimeScheduler>());
  real.Start();
  scaled.Start();
  step(2);
  EXPECT_EQ(real.Time(), 2 * kDt);
  EXPECT_EQ(scaled.Time(), 0.f);
}

TEST_F(TimeWatchTest, ADroppedPlayingWatchStopsAndLeavesNoRoutineBehind) {
  auto watch = std::make_unique<TimeWatch>();
  std::vector<float> times;
  watch->TimeAsObservable().subscribe([&](float t) { times.push_back(t); });
  watch->Start();
  step(1);
  // Destroyed while playing, without a Stop. The values collected so far must stay as they are and
  // the frame loop must end up empty.
  watch.reset();
  step(3);  // under ASan: nothing reaches the freed watch
  EXPECT_EQ(times, (std::vector<float>{0.f, kDt}));
  EXPECT_EQ(routines(), 0u);
}

}  // namespace
