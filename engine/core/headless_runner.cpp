#include "engine/core/headless_runner.h"

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/task.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine, float dt, std::chrono::milliseconds workerWait)
    : engine_(engine), dt_(dt), workerWait_(workerWait) {}

void HeadlessRunner::waitForWorkers(std::chrono::milliseconds bound) {
  // Polled rather than signalled: a worker's return is counted on its own thread, and a frame's
  // wait is usually nothing at all.
  constexpr auto kPoll = std::chrono::microseconds(50);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (async::runningWorkers() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPoll);
}

void HeadlessRunner::frame() {
  engine_.step(dt_);
  waitForWorkers(workerWait_);
}

HeadlessRun HeadlessRunner::run(int limit, const std::function<bool()>& stop) {
  HeadlessRun r;
  while (limit < 0 || r.frames < limit) {
    frame();
    ++r.frames;
    if (stop && stop()) {
      r.stop = HeadlessStop::Condition;
      return r;
    }
  }
  r.stop = HeadlessStop::FrameLimit;
  return r;
}

HeadlessRun HeadlessRunner::runUntil(const std::function<bool()>& done, int limit) {
  if (done()) return {HeadlessStop::Condition, 0};
  return run(limit, done);
}

}  // namespace engine
