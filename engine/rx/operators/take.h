#pragma once
#include <string>

#include "engine/core/errors.h"
#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T>
class TakeObserver final : public OperatorObserver<T, T> {
 public:
  TakeObserver(ObserverPtr<T> down, int count) : OperatorObserver<T, T>(std::move(down)), remaining_(count) {}
  void onNext(const T& value) override {
    if (!this->active() || remaining_ <= 0) return;
    --remaining_;  // before emitting: a value sent back in from the handler is not taken
    this->emit(value);
    if (remaining_ == 0) this->complete();
  }

 private:
  int remaining_;
};
}  // namespace detail

// The first `count` values, then completion.
inline auto take(int count) {
  if (count < 0)
    throw engine::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.", "count",
                                          std::to_string(count));
  return [count]<class T>(const Observable<T>& source) {
    if (count == 0) return empty<T>();
    return create<T>([source, count](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::TakeObserver<T>>(source, o, count);
    });
  };
}

}  // namespace Flowlet
