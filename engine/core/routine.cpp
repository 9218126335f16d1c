/*
 * Drives coroutines through a RoutineState that all nested frames of one routine share. A co_await
 * ends in suspendOn(), which records the innermost frame and its wait; step() later tests that
 * wait against the current stage and resumes the frame. finish() ends a routine and frees its root
 * frame, but holds back while that routine is the one executing, and list removal is held back
 * while step() iterates.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Frame times summed in float fall a hair short of exact multiples (ten 0.01 s frames < 0.1 s).
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

namespace detail {
namespace {
// Set just while resume() runs a routine; finish() compares against it to avoid destroying the
// frame that is executing.
RoutineState* g_current = nullptr;
}
RoutineState* currentRoutineState() { return g_current; }

void suspendOn(RoutineState* state, std::coroutine_handle<> h, Wait w) {
  state->current = h;
  Engine& e = Engine::current();
  if (auto* s = std::get_if<WaitSeconds>(&w)) state->waitUntilTime = e.time() + s->seconds;
  if (auto* s = std::get_if<WaitSecondsRealtime>(&w)) state->waitUntilTime = e.unscaledTime() + s->seconds;
  // Frame-based waits need a later frame than this one, so a routine that suspends in frame 7
  // cannot be resumed by the update stage of frame 7.
  state->waitFrame = e.frameCount();
  state->wait = std::move(w);
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A nested frame passes control straight back to its parent, whose await_resume() rethrows any
  // child error. Only a root frame marks the shared state done; the no-op handle then returns
  // control to resume().
  if (p.parent) return p.parent;
  if (p.state) {
    p.state->done = true;
    p.state->error = p.error;
  }
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->done;
}

RoutineRunner::~RoutineRunner() { stopAll(); }

RoutineHandle RoutineRunner::start(const Object& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto s = std::make_shared<detail::RoutineState>();
  s->id = ++nextId_;
  s->root = routine.release();
  // Must be set before the first resume: both suspendOn() and the final awaiter reach the shared
  // state through the promise.
  s->root.promise().state = s.get();
  s->current = s->root;
  s->owner = owner.life();
  s->ownerObject = &owner;
  routines_.push_back(s);
  // Runs synchronously up to its first wait.
  resume(*s);
  RoutineHandle h(s->id, s);
  if (s->done) finish(*s);
  return h;
}

void RoutineRunner::resume(detail::RoutineState& s) {
  // A routine body may start another routine, which nests resume() calls, so the previous value is
  // restored afterwards.
  auto prev = detail::g_current;
  detail::g_current = &s;
  s.wait = std::monostate{};
  s.current.resume();
  detail::g_current = prev;
  // Done without the root having reached its end means the routine was stopped while running. It
  // is suspended now, so its frame can be destroyed.
  if (s.done && s.root && !s.root.done()) {
    s.root.destroy();
    s.root = {};
  }
  // The exception is logged here and goes no further, so the other routines still get their turn.
  if (s.done && s.error) {
    try {
      std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
      log::error("routine ended by an exception: {}", e.what());
    } catch (...) {
      log::error("routine ended by an unknown exception");
    }
    s.error = nullptr;
  }
}

void RoutineRunner::finish(detail::RoutineState& s) {
  s.done = true;
  // A routine that stops itself keeps its frame until it suspends; resume() destroys it then.
  if (&s == detail::g_current) return;
  if (s.root) {
    // Each parent frame owns its awaited child through the awaiter, so destroying the root frees
    // the nested frames as well.
    s.root.destroy();
    s.root = {};
  }
  // step() walks routines_ by index, and erasing during that walk would shift entries; step()
  // sweeps them itself at the end.
  if (!stepping_) std::erase_if(routines_, [](auto& r) { return r->done && !r->root; });
}

void RoutineRunner::stop(const RoutineHandle& h) {
  auto s = h.state_.lock();
  if (s && !s->done) finish(*s);
}

void RoutineRunner::stopAllOf(const Object& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto s = routines_[i];
    if (!s->done && s->ownerObject == &owner && s->owner == owner.life()) finish(*s);
  }
}

void RoutineRunner::stopAll() {
  // finish() can erase from routines_, so the loop runs over a copy.
  auto all = routines_;
  for (auto& s : all)
    if (!s->done || s->root) finish(*s);
  routines_.clear();
}

void RoutineRunner::step(RoutineStage stage, float time, float realtime, std::uint64_t frame) {
  stepping_ = true;
  // Routines started during this step wait for the next one.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The local shared_ptr keeps the state valid while resumed code starts routines and makes the
    // vector reallocate.
    auto s = routines_[i];
    if (s->done) continue;
    if (!s->owner->alive) {
      finish(*s);
      continue;
    }
    bool ready = false;
    std::visit(
        [&](auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, NextFrame>) {
            ready = stage == RoutineStage::Update && frame > s->waitFrame;
          } else if constexpr (std::is_same_v<W, WaitSeconds>) {
            // The frame test makes even WaitSeconds{0} last until the next frame: set in frame 7,
            // it is ready in frame 8.
            ready = stage == RoutineStage::Update && time + kTimeEpsilon >= s->waitUntilTime && frame > s->waitFrame;
          } else if constexpr (std::is_same_v<W, WaitSecondsRealtime>) {
            ready = stage == RoutineStage::Update && realtime + kTimeEpsilon >= s->waitUntilTime && frame > s->waitFrame;
          } else if constexpr (std::is_same_v<W, WaitUntil>) {
            // The condition comes last so that it is called only in the update stage and never in
            // the frame that set the wait.
            ready = stage == RoutineStage::Update && frame > s->waitFrame && w.condition();
          } else if constexpr (std::is_same_v<W, WaitWhile>) {
            ready = stage == RoutineStage::Update && frame > s->waitFrame && !w.condition();
          } else if constexpr (std::is_same_v<W, EndOfFrame>) {
            // There is no frame test here, so a wait set during update ends in the same frame.
            ready = stage == RoutineStage::EndOfFrame;
          } else if constexpr (std::is_same_v<W, NextFixedStep>) {
            ready = stage == RoutineStage::FixedStep;
          } else {
            ready = false;
          }
        },
        s->wait);
    if (!ready) continue;
    resume(*s);
    if (s->done) finish(*s);
  }
  stepping_ = false;
  std::erase_if(routines_, [](auto& r) { return r->done && !r->root; });
}

}  // namespace engine
