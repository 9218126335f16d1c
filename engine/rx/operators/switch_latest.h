/*
 * Flattens a stream of streams by numbering the inner ones and passing on only signals that carry
 * the newest number. The outer observer and its inner observers share that counter and two flags,
 * so whichever side ends last completes the result.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
template <class T>
class SwitchObserver final : public OperatorObserver<Observable<T>, T>,
                             public std::enable_shared_from_this<SwitchObserver<T>> {
 public:
  explicit SwitchObserver(ObserverPtr<T> down) : OperatorObserver<Observable<T>, T>(std::move(down)) {}

  void onNext(const Observable<T>& inner) override {
    if (!this->active()) return;
    // Raised before the old inner stream is disposed, so anything that one still sends fails the
    // number check.
    const auto id = ++latest_;
    std::exchange(inner_, Disposable()).dispose();
    // Set before subscribing: an inner stream that completes inside the call clears it, and
    // setting it afterwards would block completion.
    hasInner_ = true;
    Disposable d = inner.subscribe(std::make_shared<Inner>(this->shared_from_this(), id));
    // If subscribing to number 1 brings in number 2, `latest_` is 2 on return, so the older handle
    // is disposed and does not overwrite the newer one.
    if (id == latest_ && this->active())
      inner_ = std::move(d);
    else
      d.dispose();  // replaced or ended while it was being subscribed
  }
  void onCompleted() override {
    outerDone_ = true;
    if (!hasInner_) this->complete();
  }
  void dispose() override {
    OperatorObserver<Observable<T>, T>::dispose();
    std::exchange(inner_, Disposable()).dispose();
  }

 private:
  struct Inner final : IObserver<T> {
    Inner(std::shared_ptr<SwitchObserver> p, std::uint64_t id) : parent(std::move(p)), id(id) {}
    void onNext(const T& v) override {
      if (parent->latest_ == id) parent->emit(v);
    }
    void onError(std::exception_ptr e) override {
      if (parent->latest_ == id) parent->fail(e);
    }
    void onCompleted() override {
      if (parent->latest_ != id) return;
      parent->hasInner_ = false;
      if (parent->outerDone_) parent->complete();
    }
    std::shared_ptr<SwitchObserver> parent;
    std::uint64_t id;
  };

  Disposable inner_;
  std::uint64_t latest_ = 0;
  bool hasInner_ = false;
  bool outerDone_ = false;
};
}  // namespace detail

// Follows the newest inner stream only: a new one ends the one before. Completes when the outer
// stream and the newest inner one have completed.
inline auto switchLatest() {
  return []<class S>(const Observable<S>& source) {
    using T = typename S::value_type;
    return create<T>([source](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::SwitchObserver<T>>(source, o);
    });
  };
}

}  // namespace Flowlet
