#pragma once
// Frame-by-frame routines, written as C++20 coroutines and started on a component:
//
//   Routine Blink(Sprite& s) { for (;;) { s.toggle(); co_await WaitSeconds{0.5f}; } }
//   handle = startRoutine(Blink(sprite));
//
// A routine runs synchronously up to its first wait, then is resumed by the engine's frame loop:
// next frame / seconds / until / while at the routine step after update, end of frame at the end
// of the frame, next physics step after the physics step. `co_await Other()` runs a nested routine
// to completion. A routine ends when its component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/object.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct EndOfFrame {};
struct NextFixedStep {};

enum class RoutineStage { Update, EndOfFrame, FixedStep };

namespace detail {
struct RoutineState;
using Wait = std::variant<std::monostate, NextFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil, WaitWhile,
                          EndOfFrame, NextFixedStep>;
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineState* state = nullptr;  // shared by every frame of one started routine
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
    auto await_transform(W w);
    auto await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Identifies a started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  std::uint64_t id() const { return id_; }

 private:
  friend class RoutineRunner;
  RoutineHandle(std::uint64_t id, std::weak_ptr<detail::RoutineState> s) : id_(id), state_(std::move(s)) {}
  std::uint64_t id_ = 0;
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct RoutineState {
  std::uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> current;  // innermost suspended frame
  Wait wait;
  float waitUntilTime = 0;
  std::uint64_t waitFrame = 0;
  std::shared_ptr<const Life> owner;
  const Object* ownerObject = nullptr;
  bool done = false;
  std::exception_ptr error;
};
RoutineState* currentRoutineState();
void suspendOn(RoutineState* state, std::coroutine_handle<> h, Wait w);
}  // namespace detail

template <class W>
auto Routine::promise_type::await_transform(W w) {
  struct Awaiter {
    W w;
    promise_type* p;
    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::suspendOn(p->state, h, std::move(w)); }
    void await_resume() {}
  };
  return Awaiter{std::move(w), this};
}

inline auto Routine::promise_type::await_transform(Routine&& nested) {
  struct Awaiter {
    Routine child;
    promise_type* p;
    bool await_ready() { return !child.valid(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> h) {
      auto& cp = child.h_.promise();
      cp.state = p->state;
      cp.parent = h;
      return child.h_;
    }
    void await_resume() {
      if (child.valid() && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
    }
  };
  return Awaiter{std::move(nested), this};
}

// Owns and steps the routines of one engine.
class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineHandle start(const Object& owner, Routine routine);
  void stop(const RoutineHandle& h);
  void stopAllOf(const Object& owner);
  void stopAll();
  // Resumes every routine whose wait belongs to `stage` and is over.
  void step(RoutineStage stage, float time, float realtime, std::uint64_t frame);
  std::size_t count() const { return routines_.size(); }

 private:
  void resume(detail::RoutineState& s);
  void finish(detail::RoutineState& s);
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::uint64_t nextId_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
