#pragma once
// Streams. `Observable<T>` is a cheap handle onto a source; subscribing runs the source for that
// observer. Operators are applied with `|` (see operators.h):
//
//   auto counts = clicks | select([](Unit) { return 1; }) | scan(std::plus<>{});
//   Disposable sub = counts.subscribe([](int n) { ... });
//
// Subscribing never defers: values a source has at hand arrive before `subscribe` returns. An
// exception thrown by an `onNext` handler propagates to whoever sent the value. Main thread only:
// nothing in the library locks.
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace Flowlet {

template <class T>
class ObservableSource {
 public:
  virtual ~ObservableSource() = default;
  virtual Disposable subscribe(const ObserverPtr<T>& observer) = 0;
};

// Subscribe-with-handlers and `|` for every type that can subscribe an observer of T.
template <class T, class Self>
class Subscribable {
 public:
  template <class N>
    requires std::is_invocable_v<N&, const T&>
  Disposable subscribe(N onNext) const {
    return self().subscribe(makeObserver<T>(std::move(onNext)));
  }
  // The second handler is the error handler when it takes an error, else the completion handler.
  template <class N, class H>
    requires std::is_invocable_v<N&, const T&>
  Disposable subscribe(N onNext, H second) const {
    if constexpr (std::is_invocable_v<H&, std::exception_ptr>)
      return self().subscribe(makeObserver<T>(std::move(onNext), std::move(second)));
    else
      return self().subscribe(makeObserver<T>(std::move(onNext), RethrowError{}, std::move(second)));
  }
  template <class N, class E, class C>
    requires std::is_invocable_v<N&, const T&>
  Disposable subscribe(N onNext, E onError, C onCompleted) const {
    return self().subscribe(makeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
  }

  template <class Op>
  auto operator|(Op&& op) const {
    return std::forward<Op>(op)(self().asObservable());
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

template <class T>
class Observable : public Subscribable<T, Observable<T>> {
 public:
  using value_type = T;
  using Subscribable<T, Observable<T>>::subscribe;

  Observable() = default;
  explicit Observable(std::shared_ptr<ObservableSource<T>> source) : source_(std::move(source)) {}

  Disposable subscribe(const ObserverPtr<T>& observer) const {
    if (!source_) throw engine::InvalidOperationError("The stream is not set.");
    if (!observer) throw engine::ArgumentNullError("Value cannot be null.", "observer");
    return source_->subscribe(observer);
  }
  const Observable& asObservable() const { return *this; }
  explicit operator bool() const { return source_ != nullptr; }

 private:
  std::shared_ptr<ObservableSource<T>> source_;
};

namespace detail {
template <class T, class F>
class LambdaSource final : public ObservableSource<T> {
 public:
  explicit LambdaSource(F f) : f_(std::move(f)) {}
  Disposable subscribe(const ObserverPtr<T>& observer) override { return f_(observer); }

 private:
  F f_;
};
}  // namespace detail

// A stream from its subscribe function: `f(observer)` returns what stops it. Per the ownership rule
// (disposable.h), return a weak handle onto anything that holds the observer.
template <class T, class F>
Observable<T> create(F f) {
  return Observable<T>(std::make_shared<detail::LambdaSource<T, F>>(std::move(f)));
}

// One value, then completion.
template <class T>
Observable<std::decay_t<T>> just(T value) {
  using V = std::decay_t<T>;
  return create<V>([value = V(std::move(value))](const ObserverPtr<V>& o) {
    o->onNext(value);
    o->onCompleted();
    return Disposable();
  });
}

// Each value in order, then completion.
template <class T>
Observable<T> fromValues(std::vector<T> values) {
  return create<T>([values = std::move(values)](const ObserverPtr<T>& o) {
    for (const auto& v : values) o->onNext(v);
    o->onCompleted();
    return Disposable();
  });
}

template <class T>
Observable<T> empty() {
  return create<T>([](const ObserverPtr<T>& o) {
    o->onCompleted();
    return Disposable();
  });
}

template <class T>
Observable<T> never() {
  return create<T>([](const ObserverPtr<T>&) { return Disposable(); });
}

template <class T>
Observable<T> throwError(std::exception_ptr error) {
  return create<T>([error](const ObserverPtr<T>& o) {
    o->onError(error);
    return Disposable();
  });
}

// Calls `factory` on each subscription and subscribes to the stream it returns; an exception from
// the factory becomes the stream's error.
template <class F>
auto defer(F factory) {
  using S = std::decay_t<std::invoke_result_t<F&>>;
  using T = typename S::value_type;
  return create<T>([factory = std::move(factory)](const ObserverPtr<T>& o) {
    S source;
    try {
      source = factory();
    } catch (...) {
      o->onError(std::current_exception());
      return Disposable();
    }
    return source.subscribe(o);
  });
}

}  // namespace Flowlet
