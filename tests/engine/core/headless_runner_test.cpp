// The headless runner: why a run stopped and after how many frames, and that a worker action has
// returned before the next frame starts, however long it takes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/task.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using HeadlessRunnerTest = testing_support::EngineTest;

TEST_F(HeadlessRunnerTest, ARunSaysWhyItStoppedAndHowManyFramesRan) {
  struct Row {
    std::string what;
    int limit;
    int stopAfter;  // the condition holds once this many frames ran; -1: never
    bool askFirst;  // runUntil rather than run
    HeadlessStop stop;
    int frames;
  };
  const std::vector<Row> rows = {
      {"condition before the limit", 10, 3, false, HeadlessStop::Condition, 3},
      {"limit before the condition", 4, -1, false, HeadlessStop::FrameLimit, 4},
      {"condition on the last frame", 5, 5, false, HeadlessStop::Condition, 5},
      {"no frames allowed", 0, 1, false, HeadlessStop::FrameLimit, 0},
      {"run asks only after a frame", 10, 0, false, HeadlessStop::Condition, 1},
      {"runUntil asks before the first frame", 10, 0, true, HeadlessStop::Condition, 0},
      {"runUntil otherwise as run", 10, 2, true, HeadlessStop::Condition, 2},
  };
  for (const Row& r : rows) {
    const auto start = eng().frameCount();
    auto ran = [&] { return static_cast<int>(eng().frameCount() - start); };
    auto cond = [&] { return r.stopAfter >= 0 && ran() >= r.stopAfter; };
    HeadlessRunner runner(eng());
    HeadlessRun run = r.askFirst ? runner.runUntil(cond, r.limit) : runner.run(r.limit, cond);
    EXPECT_EQ(run.stop, r.stop) << r.what;
    EXPECT_EQ(run.frames, r.frames) << r.what;
    EXPECT_EQ(ran(), r.frames) << r.what;
  }
  HeadlessRunner(eng()).run(3);
  EXPECT_GT(eng().frameCount(), 0u);
}

TEST_F(HeadlessRunnerTest, FramesUseTheFixedStep) {
  const float before = eng().unscaledTime();
  HeadlessRunner(eng(), 0.05f).run(4);
  EXPECT_NEAR(eng().unscaledTime() - before, 0.2f, 1e-5f);
}

Task<void> slowWorker(std::atomic<bool>* returned, bool* resumed) {
  co_await async::run([returned] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    *returned = true;
  });
  *resumed = true;
}

// Plain frames would outrun the worker (30 ms against no time per frame); the runner's first frame
// ends only once it has returned, so the task resumes on the second frame.
TEST_F(HeadlessRunnerTest, AWorkerActionReturnsBeforeTheNextFrame) {
  HeadlessRunner::waitForWorkers();  // other tests' workers
  std::atomic<bool> returned{false};
  bool resumed = false;
  auto t = slowWorker(&returned, &resumed);
  HeadlessRunner runner(eng());
  runner.frame();
  EXPECT_TRUE(returned);
  EXPECT_EQ(async::runningWorkers(), 0);
  runner.frame();
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(t.done());
}

}  // namespace
