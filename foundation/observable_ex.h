#pragma once
// The per-frame stream the tween engine plays on: each subscriber first receives `initialValue`,
// inside the subscribe call, then the values a caller-supplied routine sends frame by frame.
//
//   auto progress = Flowlet::ObservableEx::FromMicroCoroutineWithInitialValue(
//       [](Flowlet::ObserverPtr<float> o, Flowlet::CancellationToken token) {
//         return [o, token, t = 0.f]() mutable {
//           if (token.isCancellationRequested()) { o->onCompleted(); return false; }
//           o->onNext(t += 0.1f);
//           return true;
//         };
//       },
//       0.f, Flowlet::FrameCountType::Update);
#include <memory>
#include <utility>

#include "engine/rx/from_micro_coroutine.h"
#include "engine/rx/micro_coroutine_observer.h"

namespace Flowlet {

namespace Operators {

// The per-subscription observer around the subscriber.
template <class T>
using FromMicroCoroutine = MicroCoroutineObserver<T>;

// Holds only its three arguments; all per-subscription state is made by `subscribe`.
template <class T, class Coroutine>
class FromMicroCoroutineWithInitialValueObservable final : public ObservableSource<T> {
 public:
  FromMicroCoroutineWithInitialValueObservable(Coroutine coroutine, T initialValue, FrameCountType frameCountType)
      : initialValue(std::move(initialValue)), coroutine(std::move(coroutine)), frameCountType(frameCountType) {}

  // The returned subscription only cancels the token: what the routine sends on seeing it (its
  // completion, typically) still reaches the subscriber. A phase other than 0, 1, 2 fails with the
  // argument error "Invalid FrameCountType:<value>" after the initial value went out.
  Disposable subscribe(const ObserverPtr<T>& observer) override {
    observer->onNext(initialValue);
    return startMicroCoroutine<T>(coroutine, observer, frameCountType);
  }

  T initialValue;
  Coroutine coroutine;
  FrameCountType frameCountType;
};

}  // namespace Operators

namespace ObservableEx {

// `coroutine(observer, token)` returns the step routine; it must test the token on every step.
template <class T, class Coroutine>
Observable<T> FromMicroCoroutineWithInitialValue(Coroutine coroutine, T initialValue,
                                                 FrameCountType frameCountType = FrameCountType::Update) {
  return Observable<T>(std::make_shared<Operators::FromMicroCoroutineWithInitialValueObservable<T, Coroutine>>(
      std::move(coroutine), std::move(initialValue), frameCountType));
}

}  // namespace ObservableEx

}  // namespace Flowlet
