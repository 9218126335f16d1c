/*
 * Checks the two kinds of coroutine the engine runs. A Routine is started on a component, moves on
 * as frames are stepped and ends when its object is deactivated or destroyed. A Task starts when
 * called, may hand work to a worker thread and resumes on the main thread during a frame. The
 * tests step frames by hand and compare logs, counters and thread ids, and they also cover owned
 * timers, the dispatcher and how errors are reported.
 */
#include <gtest/gtest.h>

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/timer_service.h"
#include "support/engine_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

namespace {

// Adds nothing of its own; routines just need a component to run on.
class Host : public Component {};

using RoutineTest = testing_support::EngineTest;

// Endless by design: it stops only when its owner stops it. The log is held by reference, so it
// must outlive the routine.
Routine countFrames(std::vector<std::uint64_t>& log) {
  for (;;) {
    log.push_back(Engine::current().frameCount());
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RunsUntilFirstWaitThenEachFrameAndStopsOnDeactivate) {
  auto go = GameObject::create("h");
  auto& host = go->addComponent<Host>();
  std::vector<std::uint64_t> frames;
  auto h = host.startRoutine(countFrames(frames));
  EXPECT_EQ(frames.size(), 1u);  // ran synchronously to its first wait
  eng().run(3);
  EXPECT_EQ(frames.size(), 4u);
  go->setActive(false);
  EXPECT_FALSE(h.running());
  go->setActive(true);
  eng().run(3);
  EXPECT_EQ(frames.size(), 4u);  // not resumed by reactivation
  auto h2 = host.startRoutine(countFrames(frames));
  // The handle outlives the object and can still be asked whether the routine runs.
  destroy(*go);
  eng().run(2);
  EXPECT_FALSE(h2.running());
}

Routine waits(std::vector<std::string>& log) {
  co_await WaitSeconds{0.1f};
  log.push_back("seconds@" + std::to_string(Engine::current().frameCount()));
  co_await WaitSecondsRealtime{0.1f};
  log.push_back("real@" + std::to_string(Engine::current().frameCount()));
  co_await EndOfFrame{};
  log.push_back("eof@" + std::to_string(Engine::current().frameCount()));
  co_await NextFixedStep{};
  log.push_back(std::string("fixed:") + (Engine::current().inFixedStep() ? "in" : "out"));
  // Lives in the coroutine's frame, so the lambda's reference to it stays valid across the wait.
  int n = 0;
  co_await WaitUntil{[&n] { return ++n >= 3; }};
  log.push_back("until");
}

Routine outer(std::vector<std::string>& log) {
  log.push_back("outer-begin");
  // Waits for the inner routine to finish, so "outer-end" comes after all of its lines.
  co_await waits(log);
  log.push_back("outer-end");
}

TEST_F(RoutineTest, WaitKindsAndNestedRoutine) {
  auto go = GameObject::create("h");
  auto& host = go->addComponent<Host>();
  std::vector<std::string> log;
  eng().setTimeScale(0.5f);
  auto h = host.startRoutine(outer(log));
  // Each frame is 0.02 s of real and 0.01 s of scaled time: 0.1 / 0.01 gives 10 frames, then 0.1 /
  // 0.02 gives 5 more. The end of that frame still counts as frame 15.
  eng().run(30, 0.02f);
  // 0.1 scaled seconds at half speed take 10 frames; then 5 more of real time.
  std::vector<std::string> expect = {"outer-begin", "seconds@10", "real@15", "eof@15", "fixed:in", "until", "outer-end"};
  EXPECT_EQ(log, expect);
  EXPECT_FALSE(h.running());
}

Routine thrower() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  std::vector<std::string> lines;
  log::setSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto go = GameObject::create("h");
  auto& host = go->addComponent<Host>();
  std::vector<std::uint64_t> frames;
  auto bad = host.startRoutine(thrower());
  auto good = host.startRoutine(countFrames(frames));
  eng().run(3);
  // The sink refers to the local lines, so it is removed before an ASSERT can leave the test.
  log::setSink(nullptr);
  EXPECT_FALSE(bad.running());
  EXPECT_TRUE(good.running());
  // One entry from the start and one for each of three frames: the failed routine did not hold up
  // this one.
  EXPECT_EQ(frames.size(), 4u);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

Task<int> workerThenMain(std::thread::id* workerThread, std::thread::id* resumedOn) {
  // Only the lambda runs on the worker; the code after the co_await is back on the main thread.
  co_await async::run([workerThread] { *workerThread = std::this_thread::get_id(); });
  *resumedOn = std::this_thread::get_id();
  co_await async::Delay{0.05f};
  co_return 42;
}

TEST_F(RoutineTest, TasksResumeOnMainThreadAndTimersDieWithOwner) {
  std::thread::id worker, resumed;
  auto t = workerThenMain(&worker, &resumed);
  // Frames take no real time; the runner lets the worker return (a busy machine may take a while).
  stepUntil([&] { return t.done(); }, 500);
  ASSERT_TRUE(t.done());
  EXPECT_EQ(t.result(), 42);
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(resumed, std::this_thread::get_id());

  auto owner = GameObject::create("owner");
  int fired = 0, orphan = 0;
  eng().timers().after(*owner, 0.1f, [&] { ++fired; });
  auto doomed = GameObject::create("doomed");
  eng().timers().after(*doomed, 0.1f, [&] { ++orphan; });
  // The timer belongs to the destroyed object, so it must not fire although its 0.1 s pass in the
  // run below.
  destroy(*doomed);
  // Joined at once, so the action is posted before the frames run. Together with the owner's timer
  // it brings fired to 2.
  std::thread([&] { eng().dispatcher().post([&] { ++fired; }); }).join();
  eng().run(10, 0.02f);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(orphan, 0);
}

Task<int> failsNextFrame() {
  co_await async::NextFrame{};
  throw std::runtime_error("load gone");
}
// Rethrows the inner error through its own co_await, which makes this task the one left holding
// it.
Task<int> passesItOn() { co_return co_await failsNextFrame(); }
Task<void> catchesIt(bool* caught) {
  try {
    co_await failsNextFrame();
  } catch (const std::runtime_error&) {
    *caught = true;
  }
}

TEST_F(RoutineTest, AFailureIsLoggedOnceByTheTaskNobodyAwaitedAndNotAtAllWhenCaught) {
  std::vector<std::string> lines;
  log::setSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  // The returned task is discarded at once, yet the coroutine goes on and fails in a later frame.
  passesItOn();  // dropped: its inner task's error reached it, so only it reports
  bool caught = false;
  catchesIt(&caught);
  eng().run(3);
  log::setSink(nullptr);
  EXPECT_TRUE(caught);
  // Exactly one line: none from the inner task, none from the one that caught the error.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("load gone"), std::string::npos);
}

TEST_F(RoutineTest, WorkerActionsAreCountedUntilTheyReturn) {
  HeadlessRunner::waitForWorkers();  // other tests' workers
  std::atomic<bool> release{false};
  // The flag comes in as a parameter because parameters are copied into the coroutine's frame. A
  // capture would live in the lambda object, which is gone after this statement while the task is
  // still waiting.
  auto t = [](std::atomic<bool>* r) -> Task<void> {
    co_await async::run([r] {
      while (!*r) std::this_thread::yield();
    });
  }(&release);
  EXPECT_EQ(async::runningWorkers(), 1);
  // Must precede the wait, since the worker spins until it sees the flag.
  release = true;
  HeadlessRunner::waitForWorkers(std::chrono::milliseconds(2000));
  EXPECT_EQ(async::runningWorkers(), 0);
  // The worker's return alone does not finish the task; it needs frames to resume in.
  eng().run(2);
  EXPECT_TRUE(t.done());
}

}  // namespace
