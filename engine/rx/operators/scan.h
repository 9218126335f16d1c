#pragma once
#include <optional>
#include <type_traits>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T, class A, class F>
class ScanObserver final : public OperatorObserver<T, A> {
 public:
  ScanObserver(ObserverPtr<A> down, const F& f, std::optional<A> seed)
      : OperatorObserver<T, A>(std::move(down)), f_(f), acc_(std::move(seed)) {}
  void onNext(const T& value) override {
    if (!this->active()) return;
    if (!acc_) {
      acc_.emplace(value);
    } else {
      auto next = this->guarded([&] { return A(f_(*acc_, value)); });
      if (!next) return;
      acc_ = std::move(*next);
    }
    A out = *acc_;  // a handler that sends into the source again must not see this one change
    this->emit(out);
  }

 private:
  F f_;
  std::optional<A> acc_;
};
}  // namespace detail

// A running total: the first value passes as it is, each later one is f(total, value).
template <class F>
auto scan(F f) {
  return [f = std::move(f)]<class T>(const Observable<T>& source) {
    return create<T>([source, f](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::ScanObserver<T, T, F>>(source, o, f, std::optional<T>());
    });
  };
}

// A running total from `seed`: each value gives f(total, value).
template <class A, class F>
auto scan(A seed, F f) {
  return [seed = std::move(seed), f = std::move(f)]<class T>(const Observable<T>& source) {
    return create<A>([source, seed, f](const ObserverPtr<A>& o) {
      return subscribeOperator<detail::ScanObserver<T, A, F>>(source, o, f, std::optional<A>(seed));
    });
  };
}

}  // namespace Flowlet
