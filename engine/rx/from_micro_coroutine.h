#pragma once
// A stream driven by a micro-routine. Each subscription calls `factory(observer, token)` and hands
// the routine it returns to the frame loop's runner of `phase`, which steps it from its next run on.
// The routine sends through the observer and must test the token on each step; disposing the
// subscription cancels the token.
//
//   auto ticks = fromMicroCoroutine<int>([](ObserverPtr<int> o, CancellationToken token) {
//     return [o, token, n = 0]() mutable {
//       if (token.isCancellationRequested()) return false;
//       o->onNext(n++);
//       return true;
//     };
//   });
#include <memory>
#include <utility>

#include "engine/rx/cancellation.h"
#include "engine/rx/frame_loop.h"
#include "engine/rx/micro_coroutine_observer.h"
#include "engine/rx/observable.h"

namespace Flowlet {

// Starts one subscription's routine; shared by every routine-driven stream.
template <class T, class Factory>
Disposable startMicroCoroutine(Factory& factory, const ObserverPtr<T>& observer, FrameCountType phase) {
  CancellationSource subscription;
  ObserverPtr<T> wrapper = std::make_shared<MicroCoroutineObserver<T>>(observer, subscription);
  MicroRoutine routine(factory(std::move(wrapper), subscription.token()));
  FrameLoop::main().runner(phase).add(std::move(routine));
  return subscription;
}

template <class T, class Factory>
Observable<T> fromMicroCoroutine(Factory factory, FrameCountType phase = FrameCountType::Update) {
  return create<T>([factory = std::move(factory), phase](const ObserverPtr<T>& observer) mutable {
    return startMicroCoroutine<T>(factory, observer, phase);
  });
}

}  // namespace Flowlet
