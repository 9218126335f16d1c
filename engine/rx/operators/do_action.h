#pragma once
// A side effect per notification: each value runs `onNext` and then passes on unchanged; an error
// runs `onError` and a completion `onCompleted` before they pass on. An exception from `onNext`
// becomes the stream's error.
#include <exception>
#include <utility>

#include "engine/rx/operator_observer.h"

namespace Flowlet {

struct NoValueAction {
  template <class T>
  void operator()(const T&) const {}
};
struct NoErrorAction {
  void operator()(std::exception_ptr) const {}
};
struct NoCompletedAction {
  void operator()() const {}
};

namespace detail {
template <class T, class N, class E, class C>
class DoObserver final : public OperatorObserver<T, T> {
 public:
  DoObserver(ObserverPtr<T> down, const N& n, const E& e, const C& c)
      : OperatorObserver<T, T>(std::move(down)), onNext_(n), onError_(e), onCompleted_(c) {}
  void onNext(const T& value) override {
    if (!this->active()) return;
    if (this->guarded([&] {
          onNext_(value);
          return true;
        }))
      this->emit(value);
  }
  void onError(std::exception_ptr error) override {
    if (!this->active()) return;
    try {
      onError_(error);
    } catch (...) {
      this->fail(std::current_exception());
      return;
    }
    this->fail(error);
  }
  void onCompleted() override {
    if (!this->active()) return;
    if (this->guarded([&] {
          onCompleted_();
          return true;
        }))
      this->complete();
  }

 private:
  N onNext_;
  E onError_;
  C onCompleted_;
};
}  // namespace detail

template <class N, class E = NoErrorAction, class C = NoCompletedAction>
auto doAction(N onNext, E onError = {}, C onCompleted = {}) {
  return [onNext = std::move(onNext), onError = std::move(onError), onCompleted = std::move(onCompleted)]<class T>(
             const Observable<T>& source) {
    return create<T>([source, onNext, onError, onCompleted](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::DoObserver<T, N, E, C>>(source, o, onNext, onError, onCompleted);
    });
  };
}

}  // namespace Flowlet
