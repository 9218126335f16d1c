#pragma once
// Timers on the frame clock, counted in update steps from the frame after subscription: each step
// adds the frame's time step (scaled or real).
#include <cstdint>

#include "engine/rx/from_micro_coroutine.h"

namespace Flowlet {

// One value (0) on the first update in which `seconds` have passed, then completion.
inline Observable<std::int64_t> timer(float seconds, TimeBase base = TimeBase::Scaled) {
  return fromMicroCoroutine<std::int64_t>([seconds, base](ObserverPtr<std::int64_t> o, CancellationToken token) {
    // The routine lives in this loop, so the pointer outlives it.
    return [o = std::move(o), token = std::move(token), loop = &FrameLoop::main(), seconds, base,
            elapsed = 0.f]() mutable {
      if (token.isCancellationRequested()) return false;
      elapsed += loop->time().delta(base);
      if (elapsed < seconds) return true;
      o->onNext(0);
      o->onCompleted();
      return false;
    };
  });
}

// A count from 0 each time another `seconds` have passed; at most one value per frame, the rest of
// a long frame carried over.
inline Observable<std::int64_t> interval(float seconds, TimeBase base = TimeBase::Scaled) {
  return fromMicroCoroutine<std::int64_t>([seconds, base](ObserverPtr<std::int64_t> o, CancellationToken token) {
    return [o = std::move(o), token = std::move(token), loop = &FrameLoop::main(), seconds, base,
            elapsed = 0.f, n = std::int64_t{0}]() mutable {
      if (token.isCancellationRequested()) return false;
      elapsed += loop->time().delta(base);
      if (elapsed >= seconds) {
        elapsed = seconds > 0 ? elapsed - seconds : 0;
        o->onNext(n++);
      }
      return true;
    };
  });
}

}  // namespace Flowlet
