/*
 * Remembers the last value let through and forwards a value only when it differs, so 1, 1, 2, 1
 * comes out as 1, 2, 1.
 */
#pragma once
#include <optional>

#include "engine/rx/equality.h"
#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T>
class DistinctUntilChangedObserver final : public OperatorObserver<T, T> {
 public:
  explicit DistinctUntilChangedObserver(ObserverPtr<T> down) : OperatorObserver<T, T>(std::move(down)) {}
  void onNext(const T& value) override {
    if (!this->active()) return;
    if (last_ && valueEquals(*last_, value)) return;
    // Stored before emitting, so a value sent from inside the downstream handler is compared with
    // this one.
    last_ = value;
    this->emit(value);
  }

 private:
  std::optional<T> last_;
};
}  // namespace detail

// Drops a value equal (see equality.h) to the one before it.
inline auto distinctUntilChanged() {
  return []<class T>(const Observable<T>& source) {
    // Each subscription gets its own observer and so its own last value.
    return create<T>([source](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::DistinctUntilChangedObserver<T>>(source, o);
    });
  };
}

}  // namespace Flowlet
