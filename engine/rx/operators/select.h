/*
 * Turns each value into `f(value)` through an observer built per subscription, which emits only
 * while active and only when the guarded call gave a result.
 */
#pragma once
#include <type_traits>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T, class R, class F>
class SelectObserver final : public OperatorObserver<T, R> {
 public:
  SelectObserver(ObserverPtr<R> down, const F& f) : OperatorObserver<T, R>(std::move(down)), f_(f) {}
  void onNext(const T& value) override {
    if (!this->active()) return;
    // The test is on whether a result exists, not on the result itself: a mapped 0 or false is
    // still emitted.
    if (auto r = this->guarded([&] { return R(f_(value)); })) this->emit(*r);
  }

 private:
  F f_;
};
}  // namespace detail

// Each value mapped by `f`.
template <class F>
auto select(F f) {
  return [f = std::move(f)]<class T>(const Observable<T>& source) {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return create<R>([source, f](const ObserverPtr<R>& o) {
      return subscribeOperator<detail::SelectObserver<T, R, F>>(source, o, f);
    });
  };
}

}  // namespace Flowlet
