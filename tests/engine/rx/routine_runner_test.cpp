// The micro-routine runner on its own, and the three runners hooked into the engine's frame.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/rx/frame_loop.h"
#include "engine/rx/frame_loop_system.h"
#include "engine/rx/timers.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/micro_routine_runner.h"
#include "engine/rx/unhandled_error.h"
#include "support/engine_fixture.h"
#include "tests/engine/rx/rx_test_support.h"

using namespace Flowlet;

namespace {

// Captures what reaches the unhandled-error hook for the length of a test.
class CaptureErrors {
 public:
  CaptureErrors() {
    // The hook holds this, so the object must outlive its time as the installed hook; the earlier
    // hook is kept for the destructor.
    previous_ = setUnhandledErrorHook([this](std::exception_ptr e) { seen.push_back(rx_test::describe(e)); });
  }
  // Puts the earlier hook back even when an assertion leaves the test early, so later tests do not
  // call into a dead object.
  ~CaptureErrors() { setUnhandledErrorHook(previous_); }
  std::vector<std::string> seen;

 private:
  UnhandledErrorHook previous_;
};

TEST(MicroRoutineRunner, StepsEachRoutineOncePerRunUntilItEnds) {
  MicroRoutineRunner runner;
  int a = 0, b = 0;
  // A routine returns true to be stepped again. Here step 1 gives 1 < 2, true, and step 2 gives 2
  // < 2, false, so it ends with a at 2.
  runner.add([&] { return ++a < 2; });
  runner.add([&] { return ++b < 4; });
  // One run more than the longer routine needs: b ends on the fourth, and the fifth must step
  // nothing.
  for (int i = 0; i < 5; ++i) runner.run();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(runner.count(), 0u);
}

TEST(MicroRoutineRunner, ARoutineAddedDuringARunIsFirstSteppedOnTheNextRun) {
  MicroRoutineRunner runner;
  std::vector<std::string> log;
  runner.add([&] {
    log.push_back("parent");
    // Added while the runner is inside a step, so it must wait; otherwise a routine that keeps
    // adding others could stretch a single run without end.
    runner.add([&] {
      log.push_back("child");
      return false;
    });
    return false;
  });
  runner.run();
  EXPECT_EQ(log, (std::vector<std::string>{"parent"}));
  runner.run();
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
}

TEST(MicroRoutineRunner, AThrowingRoutineEndsAndReachesTheHookWhileTheOthersGoOn) {
  CaptureErrors errors;
  MicroRoutineRunner runner;
  int before = 0, thrower = 0, after = 0;
  runner.add([&] { return ++before < 10; });
  // The return type is spelled out because a body that only throws would deduce void, while the
  // runner needs a bool.
  runner.add([&]() -> bool {
    ++thrower;
    throw std::runtime_error("routine failed");
  });
  runner.add([&] { return ++after < 10; });
  runner.run();
  // The second run shows that the thrower is gone, since its count stays 1, and that the routines
  // on both sides of it are still stepped.
  runner.run();
  EXPECT_EQ(thrower, 1);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(errors.seen, (std::vector<std::string>{"routine failed"}));
}

TEST(MicroRoutineRunner, TheDefaultHookLogsTheError) {
  std::vector<std::string> lines;
  engine::log::setSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  reportUnhandledError(std::make_exception_ptr(std::runtime_error("lost value")));
  // Reset before the assertions: a failed ASSERT_EQ returns at once, and the sink refers to the
  // local vector.
  engine::log::setSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("lost value"), std::string::npos);
}

TEST(MicroRoutineRunner, ClearFromInsideARunDropsEverythingAfterThatStep) {
  MicroRoutineRunner runner;
  int later = 0;
  runner.add([&] {
    runner.clear();
    // Asking to go on does not bring the routine back after clear, so the count still ends at 0.
    return true;
  });
  runner.add([&] { return ++later > 0; });
  runner.run();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(runner.count(), 0u);
}

TEST(FrameLoop, AnUnknownPhaseIsAnArgumentError) {
  try {
    // The cast makes a value that names no phase; runner must throw with the number in its message
    // instead of returning some runner.
    FrameLoop::main().runner(static_cast<FrameCountType>(3));
    FAIL();
  } catch (const engine::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Invalid FrameCountType:3");
  }
}

using EngineFrameLoop = testing_support::EngineTest;

TEST_F(EngineFrameLoop, PhasesRunAtTheirPlaceInTheEnginesFrame) {
  std::vector<std::string> log;
  // Makes a labelled handler; the index it receives shows that each stream counts on its own from
  // 0 and carries on across frames.
  auto name = [&](const char* n) { return [&log, n](std::int64_t i) { log.push_back(n + std::to_string(i)); }; };
  everyFixedUpdate().subscribe(name("fixed"));
  everyUpdate().subscribe(name("update"));
  everyEndOfFrame().subscribe(name("end"));
  // 0.04 s holds two fixed steps of 0.02 s.
  eng().step(0.04f);
  eng().step(0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed0", "fixed1", "update0", "end0", "fixed2", "fixed3", "update1",
                                           "end1"}));
  // While an engine exists, the global main loop is the one owned by its system, so the free
  // stream functions run in its frames.
  EXPECT_EQ(&FrameLoop::main(), &eng().system<FrameLoopSystem>()->loop());
}

TEST_F(EngineFrameLoop, TimersCountTheEnginesScaledOrRealTime) {
  std::vector<std::string> log;
  eng().setTimeScale(0.5f);
  timer(0.1f).subscribe([&](std::int64_t) { log.push_back("scaled"); });
  timer(0.1f, TimeBase::Unscaled).subscribe([&](std::int64_t) { log.push_back("real"); });
  // Two frames of 0.05 s are 0.1 s of real time but 0.05 s at half speed, so just the unscaled
  // timer is due. The next two bring the scaled time to 0.1 s.
  eng().run(2, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  eng().run(2, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(EngineFrameLoop, RoutinesEndWithTheirEngine) {
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  // The returned handle is dropped, so from here the engine's loop keeps the subscription and its
  // token alive.
  everyUpdate().subscribe([alive](std::int64_t) {});
  alive.reset();
  EXPECT_FALSE(watch.expired());
  // Destroying the engine must release its routines along with what they captured.
  engine_.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
