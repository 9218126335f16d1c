#pragma once
// Handles to running tweens. A handle is weak: it outlives its tween harmlessly, and every setter
// on a tween that has finished or been killed does nothing. Set a tween up in the statement that
// makes it (it first moves on the next frame):
//
//   moveXTo(hero.transform(), -1, 2).setEase(Ease::Linear).onComplete([&] { ... });
#include <functional>
#include <memory>

#include "engine/tweening/tween_core.h"

namespace engine {

class Sequence;

// The controls every handle has; `Self` is the handle type, so setters chain on it.
template <class Self>
class TweenControls {
 public:
  // Made, not yet finished and not killed. (An ended tween is dropped, so a handle cannot tell
  // a finished tween from a killed one; onComplete can.)
  bool active() const {
    auto c = core_.lock();
    return c && !c->done();
  }
  float elapsed() const {
    auto c = core_.lock();
    return c ? c->time : 0.f;
  }
  float duration() const {
    auto c = core_.lock();
    return c ? c->delay + c->duration : 0.f;
  }

  Self& setEase(Ease e);
  Self& setDelay(float seconds) { return with([&](TweenCore& c) { c.delay = seconds < 0 ? 0 : seconds; }); }
  Self& setId(TweenId id) { return with([&](TweenCore& c) { c.id = std::move(id); }); }
  Self& setClock(TweenClock clock) { return with([&](TweenCore& c) { c.clock = clock; }); }
  Self& setUnscaled(bool unscaled = true) { return setClock(unscaled ? TweenClock::Unscaled : TweenClock::Scaled); }
  // Also dies with `object` (say, the component whose callback it calls).
  Self& linkTo(const Object& object) { return with([&](TweenCore& c) { c.link(object); }); }
  Self& onStart(std::function<void()> f) { return with([&](TweenCore& c) { c.onStart = std::move(f); }); }
  Self& onUpdate(std::function<void()> f) { return with([&](TweenCore& c) { c.onUpdate = std::move(f); }); }
  Self& onComplete(std::function<void()> f) { return with([&](TweenCore& c) { c.onComplete = std::move(f); }); }

  // Stops the tween where it is; with `complete`, first jumps to its end (end value, callbacks).
  void kill(bool complete = false) {
    if (auto c = core_.lock(); c && !c->done()) {
      if (complete)
        c->complete();
      else
        c->killed = true;
    }
  }

  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
  template <class F>
  Self& with(F&& f) {
    if (auto c = core_.lock(); c && !c->done()) f(*c);
    return static_cast<Self&>(*this);
  }
  std::weak_ptr<TweenCore> core_;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
};

// The ease a tween gets for Ease::Default: the runner's setting.
Ease resolveEase(Ease e);

template <class Self>
Self& TweenControls<Self>::setEase(Ease e) {
  return with([&](TweenCore& c) { c.ease = resolveEase(e); });
}

}  // namespace engine
