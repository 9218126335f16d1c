#pragma once
#include <memory>
#include <optional>

#include "engine/rx/operator_observer.h"
#include "engine/rx/timers.h"

namespace Flowlet {

namespace detail {
template <class T, class U>
class SampleObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<SampleObserver<T, U>> {
 public:
  explicit SampleObserver(ObserverPtr<T> down) : OperatorObserver<T, T>(std::move(down)) {}

  void watch(const Observable<U>& ticks) {
    Disposable d = ticks.subscribe(std::make_shared<Tick>(this->shared_from_this()));
    if (this->isDisposed())
      d.dispose();
    else
      ticks_ = std::move(d);
  }
  void onNext(const T& value) override {
    latest_ = value;
    updated_ = true;
  }
  // The source's completion is passed on at the next tick, after its last value.
  void onCompleted() override { sourceDone_ = true; }
  void dispose() override {
    OperatorObserver<T, T>::dispose();
    std::exchange(ticks_, Disposable()).dispose();
  }

 private:
  void tick() {
    if (!this->active()) return;
    if (updated_) {
      updated_ = false;
      T v = *latest_;
      this->emit(v);
    }
    if (sourceDone_) this->complete();
  }
  struct Tick final : IObserver<U> {
    explicit Tick(std::shared_ptr<SampleObserver> p) : parent(std::move(p)) {}
    void onNext(const U&) override { parent->tick(); }
    void onError(std::exception_ptr e) override { parent->fail(e); }
    void onCompleted() override {
      parent->sourceDone_ = true;
      parent->tick();
    }
    std::shared_ptr<SampleObserver> parent;
  };

  Disposable ticks_;
  std::optional<T> latest_;
  bool updated_ = false;
  bool sourceDone_ = false;
};
}  // namespace detail

// On each tick of `ticks`: the latest source value that arrived since the tick before, if any.
template <class S>
  requires requires(const S& s) { s.asObservable(); }
auto sample(const S& ticks) {
  using U = typename S::value_type;
  return [ticks = Observable<U>(ticks.asObservable())]<class T>(const Observable<T>& source) {
    return create<T>([source, ticks](const ObserverPtr<T>& o) {
      auto op = std::make_shared<detail::SampleObserver<T, U>>(o);
      Disposable handle = Disposable::weak(op);
      linkEarly(o, handle);
      op->setUpstream(source.subscribe(op));
      if (!op->isDisposed()) op->watch(ticks);
      return handle;
    });
  };
}

// At the end of each period of `seconds`: the latest value that arrived during it, if any.
inline auto sample(float seconds, TimeBase base = TimeBase::Scaled) { return sample(interval(seconds, base)); }

}  // namespace Flowlet
