#pragma once
#include <memory>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
// Shared by take-until and skip-until: the source's observer plus a watcher of `other`, which is
// subscribed first so a value it has at hand counts before the source's first value.
template <class T, class U, bool Take>
class UntilObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<UntilObserver<T, U, Take>> {
 public:
  explicit UntilObserver(ObserverPtr<T> down) : OperatorObserver<T, T>(std::move(down)) {}

  void watch(const Observable<U>& other) {
    Disposable d = other.subscribe(std::make_shared<Other>(this->shared_from_this()));
    if (this->isDisposed() || (!Take && open_))
      d.dispose();  // it has done its work inside the subscribe call
    else
      other_ = std::move(d);
  }
  void onNext(const T& value) override {
    if (Take || open_) this->emit(value);
  }
  void dispose() override {
    OperatorObserver<T, T>::dispose();
    std::exchange(other_, Disposable()).dispose();
  }

 private:
  struct Other final : IObserver<U> {
    explicit Other(std::shared_ptr<UntilObserver> p) : parent(std::move(p)) {}
    void onNext(const U&) override {
      if (Take) {
        parent->complete();
      } else if (!parent->open_) {
        parent->open_ = true;
        std::exchange(parent->other_, Disposable()).dispose();
      }
    }
    void onError(std::exception_ptr e) override { parent->fail(e); }
    void onCompleted() override {}  // `other` ending without a value changes nothing
    std::shared_ptr<UntilObserver> parent;
  };

  Disposable other_;
  bool open_ = false;
};

template <bool Take, class U>
auto until(Observable<U> other) {
  return [other = std::move(other)]<class T>(const Observable<T>& source) {
    return create<T>([source, other](const ObserverPtr<T>& o) {
      auto op = std::make_shared<UntilObserver<T, U, Take>>(o);
      Disposable handle = Disposable::weak(op);
      linkEarly(o, handle);
      op->watch(other);
      if (!op->isDisposed()) op->setUpstream(source.subscribe(op));
      return handle;
    });
  };
}
}  // namespace detail

// The source's values until `other` sends a value; then completion.
template <class S>
  requires requires(const S& s) { s.asObservable(); }
auto takeUntil(const S& other) {
  return detail::until<true>(other.asObservable());
}

// The source's values from the moment `other` has sent a value.
template <class S>
  requires requires(const S& s) { s.asObservable(); }
auto skipUntil(const S& other) {
  return detail::until<false>(other.asObservable());
}

}  // namespace Flowlet
