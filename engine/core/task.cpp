/*
 * Each awaitable suspends by handing its coroutine handle and a readiness test to the current
 * engine's AsyncScheduler; step() polls those tests and resumes what is due. Work given to run()
 * goes to a detached thread that reports back through a shared WorkerResult, so the coroutine
 * itself is resumed from step() and not from that thread.
 */
#include "engine/core/task.h"

#include <atomic>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
void logTaskError(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    log::error("task ended by an exception: {}", ex.what());
  } catch (...) {
    log::error("task ended by an unknown exception");
  }
}
}  // namespace detail

AsyncScheduler::~AsyncScheduler() {
  // Frames still parked at shutdown are destroyed; each takes its awaiters with it.
  auto parked = std::move(parked_);
  for (auto& p : parked) p.handle.destroy();
}

void AsyncScheduler::parkUntil(std::function<bool()> ready, std::coroutine_handle<> h) {
  parked_.push_back({std::move(ready), h});
}

void AsyncScheduler::step() {
  std::size_t n = parked_.size();
  std::vector<std::coroutine_handle<>> due;
  std::vector<Parked> keep;
  for (std::size_t i = 0; i < n; ++i) {
    if (parked_[i].ready())
      due.push_back(parked_[i].handle);
    else
      keep.push_back(std::move(parked_[i]));
  }
  for (std::size_t i = n; i < parked_.size(); ++i) keep.push_back(std::move(parked_[i]));
  parked_ = std::move(keep);
  // Resumed only after parked_ is rebuilt, because a resumed task can park again and would
  // otherwise grow the vector being walked.
  for (auto h : due) h.resume();
}

namespace async {

void NextFrame::await_suspend(std::coroutine_handle<> h) {
  Engine& e = Engine::current();
  auto frame = e.frameCount();
  e.async().parkUntil([&e, frame] { return e.frameCount() > frame; }, h);
}

void Delay::await_suspend(std::coroutine_handle<> h) {
  Engine& e = Engine::current();
  float due = (realtime ? e.unscaledTime() : e.time()) + seconds;
  bool rt = realtime;
  // The small margin absorbs float rounding: with due at 2.5, a clock reading 2.499995 already
  // passes.
  e.async().parkUntil([&e, due, rt] { return (rt ? e.unscaledTime() : e.time()) + 1e-5f >= due; }, h);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) { Engine::current().async().parkUntil(condition, h); }

struct WorkerResult {
  std::atomic<bool> finished{false};
  std::atomic<bool> seenOnMain{false};
  std::exception_ptr error;
};

namespace {
std::atomic<int> g_runningWorkers{0};
}

RunOnWorker run(std::function<void()> fn) { return RunOnWorker{std::move(fn), std::make_shared<WorkerResult>()}; }

int runningWorkers() { return g_runningWorkers.load(); }

void RunOnWorker::await_suspend(std::coroutine_handle<> h) {
  Engine& e = Engine::current();
  // The thread holds its own reference to the result, since the coroutine frame may be destroyed
  // while fn still runs.
  auto r = result;
  ++g_runningWorkers;
  std::thread([r, f = std::move(fn)] {
    try {
      f();
    } catch (...) {
      r->error = std::current_exception();
    }
    // Set after error is stored, so whoever sees finished also sees the error. The count drops
    // last, so zero means no result is outstanding.
    r->finished = true;
    --g_runningWorkers;
  }).detach();
  // Completes at the first update step after the action returned, never in the same step.
  auto frame = e.frameCount();
  e.async().parkUntil(
      [r, &e, frame] {
        if (!r->finished) return false;
        if (!r->seenOnMain) {
          // If fn ends within the frame that started it, the first poll only notes this and the
          // next one resumes the task.
          r->seenOnMain = true;
          return e.frameCount() > frame;
        }
        return true;
      },
      h);
}

void RunOnWorker::await_resume() const {
  if (result->error) std::rethrow_exception(result->error);
}

}  // namespace async
}  // namespace engine
