/*
 * Passes a value on unchanged when the predicate accepts it; each subscription gets an observer
 * with its own copy of the predicate.
 */
#pragma once
#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T, class F>
class WhereObserver final : public OperatorObserver<T, T> {
 public:
  WhereObserver(ObserverPtr<T> down, const F& f) : OperatorObserver<T, T>(std::move(down)), f_(f) {}
  void onNext(const T& value) override {
    if (!this->active()) return;
    auto pass = this->guarded([&] { return static_cast<bool>(f_(value)); });
    // Two tests: the guarded call gave a result, and that result is true. A rejected value leaves
    // the subscription running.
    if (pass && *pass) this->emit(value);
  }

 private:
  F f_;
};
}  // namespace detail

// The values for which `predicate` holds.
template <class F>
auto where(F predicate) {
  return [f = std::move(predicate)]<class T>(const Observable<T>& source) {
    return create<T>([source, f](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::WhereObserver<T, F>>(source, o, f);
    });
  };
}

}  // namespace Flowlet
