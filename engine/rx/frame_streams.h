#pragma once
// Streams that tick once per run of a frame phase, sending a count from 0. Disposing the subscription
// stops them at their next step, silently.
#include <cstdint>

#include "engine/rx/from_micro_coroutine.h"

namespace Flowlet {

inline Observable<std::int64_t> everyCycle(FrameCountType phase) {
  return fromMicroCoroutine<std::int64_t>(
      [](ObserverPtr<std::int64_t> o, CancellationToken token) {
        return [o = std::move(o), token = std::move(token), n = std::int64_t{0}]() mutable {
          if (token.isCancellationRequested()) return false;
          o->onNext(n++);
          return true;
        };
      },
      phase);
}

inline Observable<std::int64_t> everyUpdate() { return everyCycle(FrameCountType::Update); }
inline Observable<std::int64_t> everyFixedUpdate() { return everyCycle(FrameCountType::FixedUpdate); }
inline Observable<std::int64_t> everyEndOfFrame() { return everyCycle(FrameCountType::EndOfFrame); }

}  // namespace Flowlet
