#pragma once
// Base of the observers that operators put between a source and its subscriber. It is also the
// subscription handed downstream: disposing it disposes the upstream subscription, and from then on
// it forwards nothing. A terminal event is forwarded once and then releases the upstream.
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

namespace Flowlet {

namespace detail {
template <class F>
struct ScopeExit {
  F f;
  ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;
}  // namespace detail

// An observer that can be told, before any value flows, how to stop its upstream. Sources that
// may deliver a whole run inside the subscribe call (a repeat of ready values) pass the handle first,
// so a downstream that has had enough can stop them at once.
class UpstreamLink {
 public:
  virtual ~UpstreamLink() = default;
  virtual void setUpstream(Disposable d) = 0;
};

template <class T>
void linkEarly(const ObserverPtr<T>& downstream, const Disposable& handle) {
  if (auto* link = dynamic_cast<UpstreamLink*>(downstream.get())) link->setUpstream(handle);
}

template <class In, class Out>
class OperatorObserver : public IObserver<In>, public IDisposable, public UpstreamLink {
 public:
  void onError(std::exception_ptr error) override { fail(error); }
  void onCompleted() override { complete(); }

  void dispose() override {
    if (disposed_) return;
    disposed_ = true;
    std::exchange(upstream_, Disposable()).dispose();
  }
  bool isDisposed() const override { return disposed_; }

  // The subscription to the source; disposed at once if this observer already ended.
  void setUpstream(Disposable d) override {
    if (disposed_)
      d.dispose();
    else
      upstream_ = std::move(d);
  }

 protected:
  explicit OperatorObserver(ObserverPtr<Out> downstream) : downstream_(std::move(downstream)) {}

  bool active() const { return !stopped_ && !disposed_; }
  void emit(const Out& value) {
    if (active()) downstream_->onNext(value);
  }
  void fail(std::exception_ptr error) {
    if (!active()) return;
    stopped_ = true;
    DisposeAtExit guard{this};
    downstream_->onError(error);
  }
  void complete() {
    if (!active()) return;
    stopped_ = true;
    DisposeAtExit guard{this};
    downstream_->onCompleted();
  }
  // Runs a user function; its exception becomes the stream's error (and the result is empty).
  template <class F>
  auto guarded(F&& f) -> std::optional<std::decay_t<decltype(f())>> {
    try {
      return f();
    } catch (...) {
      fail(std::current_exception());
      return std::nullopt;
    }
  }

  ObserverPtr<Out> downstream_;

 private:
  struct DisposeAtExit {
    OperatorObserver* self;
    ~DisposeAtExit() { self->dispose(); }
  };
  Disposable upstream_;
  bool stopped_ = false;
  bool disposed_ = false;
};

// Makes an operator observer, subscribes it to `source` and returns the weak handle onto it (the
// source owns it; see the ownership rule in disposable.h).
template <class Op, class T, class Down, class... Args>
Disposable subscribeOperator(const Observable<T>& source, const Down& downstream, Args&&... args) {
  auto op = std::make_shared<Op>(downstream, std::forward<Args>(args)...);
  Disposable handle = Disposable::weak(op);
  linkEarly(downstream, handle);
  op->setUpstream(source.subscribe(op));
  return handle;
}

}  // namespace Flowlet
