// The countdown on a fixed frame step.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rx/frame_loop.h"
#include "foundation/timer.h"
#include "support/engine_fixture.h"

using namespace Forgeline::Timer;

namespace {

// Steps a countdown timer frame by frame and records what its streams publish: start, pause,
// resume, stop, finish, and the remaining and elapsed time. Handlers are subscribed before Start
// where a test needs what is sent inside Start, and time then moves through step(). The count of
// frame routines shows whether a stopped, restarted or destroyed timer leaves anything running.
constexpr float kDt = 0.0625f;  // exact in binary

class TimerTest : public testing_support::EngineTest {
 protected:
  void step(int n = 1, float dt = kDt) { frames(n, dt); }
  std::size_t routines() { return Flowlet::FrameLoop::main().count(); }
};

// Finish times against frame steps: the finish fires once, on the first frame whose summed time
// reaches it. The expected frame is found with the same float sums the watch makes.
struct FinishRow {
  float finish;
  float dt;
};

// TimerTest already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FinishFrame : public TimerTest, public ::testing::WithParamInterface<FinishRow> {};

TEST_P(FinishFrame, FiresOnceOnTheFrameTheSumReachesTheFinish) {
  const auto [finish, dt] = GetParam();
  int expectedFrame = 0;
  // Repeated addition is used instead of finish / dt, because rounding could move the result by a
  // frame. For 0.25 and 0.0625 the loop ends after 4 additions; for 0.01 and 1/30 after one.
  for (float sum = 0; sum < finish; sum += dt) ++expectedFrame;

  Timer timer;
  std::vector<int> firedAt;
  int frame = 0;
  timer.FinishedAsObservable().subscribe([&](Flowlet::Unit) { firedAt.push_back(frame); });
  timer.Start(finish);
  // The loop variable is the one the finish handler captured, so firedAt holds the frame being
  // stepped. IsPlaying is read before the step and is still true on the finishing frame. Five
  // extra frames would reveal a second finish.
  for (frame = 1; frame <= expectedFrame + 5; ++frame) {
    EXPECT_EQ(timer.IsPlaying(), frame <= expectedFrame) << frame;
    step(1, dt);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{expectedFrame}));
}

INSTANTIATE_TEST_SUITE_P(Timer, FinishFrame,
                         ::testing::Values(FinishRow{0.25f, kDt}, FinishRow{0.2f, 1.f / 60}, FinishRow{0.2f, 0.05f},
                                           FinishRow{0.01f, 1.f / 30}),
                         [](const auto& info) {
                           // "Finish250ms_Step17ms": the timer's length and the frame time, rounded to ms.
                           auto ms = [](float s) { return std::to_string(static_cast<int>(s * 1000 + 0.5f)) + "ms"; };
                           // Test names cannot hold a decimal point, hence whole milliseconds.
                           // Adding 0.5 before the cast rounds to nearest: 0.0625 s gives 62.5 +
                           // 0.5 = 63.
                           return "Finish" + ms(info.param.finish) + "_Step" + ms(info.param.dt);
                         });

TEST_F(TimerTest, StartWithZeroFiresInsideStart) {
  Timer timer;
  int fired = 0;
  timer.FinishedAsObservable().subscribe([&](Flowlet::Unit) { ++fired; });
  // The time published inside Start is 0, which already reaches a finish time of 0, so no frame is
  // needed.
  timer.Start(0);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.IsPlaying());
}

TEST_F(TimerTest, ALateFinishSubscriberGetsItsValueWithTheNextFrame) {
  Timer timer;
  timer.Start(0.125f);
  // The finish of 0.125 is reached on the second of these frames, so the subscriber below comes
  // after it. It gets one value with the next frame, not inside subscribe, and no more later.
  step(3);
  int fired = 0;
  timer.FinishedAsObservable().subscribe([&](Flowlet::Unit) { ++fired; });
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
  step(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, AfterTheFinishTheStreamsClampAndTheReadsDoNot) {
  Timer timer;
  std::vector<float> remain, elapsed;
  timer.RemainTimeAsObservable().subscribe([&](float r) { remain.push_back(r); });
  timer.GetElapsedTimeAsObservable().subscribe([&](float e) { elapsed.push_back(e); });
  timer.Start(0.125f);
  // Three steps make 0.1875, one step past the finish of 0.125. The streams hold at 0 and 0.125,
  // while the getters go on to 0.125 - 0.1875 = -0.0625 and 0.1875.
  step(3);
  EXPECT_EQ(remain, (std::vector<float>{0.125f, 0.0625f, 0.f, 0.f}));
  EXPECT_EQ(elapsed, (std::vector<float>{0.f, 0.0625f, 0.125f, 0.125f}));
  EXPECT_EQ(timer.GetRemainTime(), -0.0625f);
  EXPECT_EQ(timer.GetElapsedTime(), 0.1875f);
}

TEST_F(TimerTest, PauseAndResumePublishTheirNoticesAndHoldTheTime) {
  Timer timer;
  std::vector<std::string> log;
  timer.StartedAsObservable().subscribe([&](Flowlet::Unit) { log.push_back("started"); });
  timer.PausedTimeAsObservable().subscribe([&](float t) { log.push_back("paused " + std::to_string(t)); });
  timer.ResumedAsObservable().subscribe([&](Flowlet::Unit) { log.push_back("resumed"); });
  timer.StoppedTimeAsObservable().subscribe([&](float t) { log.push_back("stopped " + std::to_string(t)); });
  timer.Start(1);
  step(2);
  timer.Pause();
  // These four frames fall in the pause. Two steps before it and one after make the 0.1875 in the
  // stop notice; std::to_string prints six decimals.
  step(4);
  EXPECT_FALSE(timer.IsPlaying());
  timer.Resume();
  step(1);
  timer.Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"started", "paused 0.125000", "resumed", "stopped 0.187500"}));
}

TEST_F(TimerTest, RestartingAPlayingTimerSendsNoStopNotice) {
  Timer timer;
  int stops = 0;
  timer.StoppedTimeAsObservable().subscribe([&](float) { ++stops; });
  timer.Start(1);
  step(2);
  // Started again without a Stop: the elapsed time returns to 0 at once and the stop stream stays
  // silent.
  timer.Start(1);
  EXPECT_EQ(timer.GetElapsedTime(), 0.f);
  EXPECT_EQ(stops, 0);
  step(1);
  EXPECT_EQ(routines(), 1u);
}

TEST_F(TimerTest, DecreasingBelowTheTimeEndsPlayingAndTheNextTimeFires) {
  Timer timer;
  int fired = 0;
  timer.FinishedAsObservable().subscribe([&](Flowlet::Unit) { ++fired; });
  timer.Start(1);
  step(4);
  // The finish drops to about 0.1 while the time stands at 0.25. IsPlaying turns false
  // immediately, but the finish notice waits for the next published time, one frame later.
  timer.DecreaseTime(0.9f);
  EXPECT_FALSE(timer.IsPlaying());
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
  timer.IncreaseTime(2);
  // About 0.1 was left of the finish time, so adding 2 gives 2.1. The comparison is approximate
  // because 0.9 and 2.1 have no exact binary form.
  EXPECT_FLOAT_EQ(timer.CurrentFinishTime(), 2.1f);
}

// The game's use: the finish handler stops the timer. With Start(0) that happens inside Start,
// before the watch's new subscription is handed back; it must not be left running.
TEST_F(TimerTest, StoppingFromTheFinishInsideStartLeavesNoLiveSubscription) {
  Timer timer;
  timer.FinishedAsObservable().subscribe([&](Flowlet::Unit) { timer.Stop(); });
  timer.Start(0);
  step(2);
  EXPECT_EQ(routines(), 0u);
  EXPECT_EQ(timer.GetElapsedTime(), 0.f);
}

TEST_F(TimerTest, ADroppedPlayingTimerStopsAndItsStreamsGoQuiet) {
  auto timer = std::make_unique<Timer>();
  int finished = 0;
  std::vector<float> remain;
  // Taken while the timer lives but subscribed after it is gone, so the stream must cope without
  // its timer and stay quiet.
  auto finishedStream = timer->FinishedAsObservable();
  timer->RemainTimeAsObservable().subscribe([&](float r) { remain.push_back(r); });
  timer->Start(0.25f);
  timer.reset();
  finishedStream.subscribe([&](Flowlet::Unit) { ++finished; });
  // Six steps make 0.375, past the finish of 0.25, so a countdown still running would show up in
  // finished or remain.
  step(6);  // under ASan: no step reaches the freed timer
  EXPECT_EQ(remain, (std::vector<float>{0.25f}));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(routines(), 0u);
}

}  // namespace
