#pragma once
// Asynchronous tasks: coroutines that start at once, suspend on awaitable loads and waits, and
// resume on the main thread at the frame's update step. A `Task<T>` may be awaited by another task
// or dropped (fire-and-forget); an exception ends only that task: an awaiter gets it rethrown, a
// dropped task whose error nobody received has it logged.
//
//   Task<void> Boot() { auto h = assets.loadAsync<Template>("Level1"); co_await h; ... }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace detail {
void logTaskError(std::exception_ptr e);

template <class T>
struct TaskState {
  bool done = false;
  bool detached = false;  // the Task handle was dropped
  bool observed = false;  // the error reached an awaiter or a result() call
  std::optional<T> value;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
};
template <>
struct TaskState<void> {
  bool done = false;
  bool detached = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
};

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = h.promise().state;
      st->done = true;
      auto next = std::exchange(st->continuation, {});
      if (st->error && st->detached && !next) logTaskError(st->error);
      h.destroy();
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
  // A frame destroyed before it finished (engine shutdown) takes its awaiter with it.
  ~TaskPromiseBase() {
    if (!state->done && state->continuation) std::exchange(state->continuation, {}).destroy();
  }
};
}  // namespace detail

template <class T = void>
class Task {
 public:
  struct promise_type : detail::TaskPromiseBase<T> {
    Task get_return_object() { return Task(this->state); }
    template <class U>
    void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
  };
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  ~Task() { detach(); }
  bool done() const { return state_ && state_->done; }
  bool failed() const { return state_ && state_->done && state_->error; }
  // Rethrows the task's exception; valid once done.
  T& result() {
    if (state_->error) {
      state_->observed = true;
      std::rethrow_exception(state_->error);
    }
    return *state_->value;
  }
  bool await_ready() const { return !state_ || state_->done; }
  void await_suspend(std::coroutine_handle<> h) { state_->continuation = h; }
  T await_resume() {
    if (state_->error) {
      state_->observed = true;
      std::rethrow_exception(state_->error);
    }
    return std::move(*state_->value);
  }
  void detach() {
    if (!state_) return;
    state_->detached = true;
    if (state_->done && state_->error && !state_->observed && !state_->continuation)
      detail::logTaskError(state_->error);
    state_.reset();
  }

 private:
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
 public:
  struct promise_type : detail::TaskPromiseBase<void> {
    Task get_return_object() { return Task(this->state); }
    void return_void() {}
  };
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  ~Task() { detach(); }
  bool done() const { return state_ && state_->done; }
  bool failed() const { return state_ && state_->done && state_->error; }
  void result() const {
    if (state_->error) {
      state_->observed = true;
      std::rethrow_exception(state_->error);
    }
  }
  bool await_ready() const { return !state_ || state_->done; }
  void await_suspend(std::coroutine_handle<> h) { state_->continuation = h; }
  void await_resume() const { result(); }
  void detach() {
    if (!state_) return;
    state_->detached = true;
    if (state_->done && state_->error && !state_->observed && !state_->continuation)
      detail::logTaskError(state_->error);
    state_.reset();
  }

 private:
  explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::TaskState<void>> state_;
};

// Parks suspended tasks until their condition holds; resumed at the frame's update step.
class AsyncScheduler {
 public:
  ~AsyncScheduler();
  void parkUntil(std::function<bool()> ready, std::coroutine_handle<> h);
  // Resumes every parked task whose condition holds; tasks parked meanwhile wait for the next step.
  void step();
  std::size_t parked() const { return parked_.size(); }

 private:
  struct Parked {
    std::function<bool()> ready;
    std::coroutine_handle<> handle;
  };
  std::vector<Parked> parked_;
};

// Awaitables for tasks.
namespace async {
// Resumes at the update step of the next frame.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const {}
};
struct Delay {
  float seconds;
  bool realtime = false;
  bool await_ready() const { return seconds <= 0; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const {}
};
// Calls `fn` on a worker thread; the awaiting task resumes on the main thread at the next update
// step after `fn` returned. Exceptions from `fn` are rethrown to the awaiter.
struct RunOnWorker {
  std::function<void()> fn;
  std::shared_ptr<struct WorkerResult> result;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const;
};
RunOnWorker run(std::function<void()> fn);
// Actions started by run() that have not returned yet (all engines). A fixed-step headless runner
// waits for them between frames, so a run takes the same frames however busy the machine is.
int runningWorkers();
}  // namespace async

}  // namespace engine
