#pragma once
// Observers receive a stream's notifications: any number of values, then at most one terminal event
// (an error or the completion).
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Flowlet {

template <class T>
class IObserver {
 public:
  using value_type = T;
  virtual ~IObserver() = default;
  virtual void onNext(const T& value) = 0;
  virtual void onError(std::exception_ptr error) = 0;
  virtual void onCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

// Default handlers of `subscribe`: an error nobody handles is rethrown to whoever sent it (a frame
// routine's runner reports it), so it is never lost silently.
struct RethrowError {
  void operator()(std::exception_ptr e) const { std::rethrow_exception(e); }
};
struct IgnoreCompleted {
  void operator()() const {}
};

namespace detail {
template <class T, class N, class E, class C>
class LambdaObserver final : public IObserver<T> {
 public:
  LambdaObserver(N n, E e, C c) : onNext_(std::move(n)), onError_(std::move(e)), onCompleted_(std::move(c)) {}
  void onNext(const T& value) override {
    if (!stopped_) onNext_(value);
  }
  void onError(std::exception_ptr error) override {
    if (stopped_) return;
    stopped_ = true;
    onError_(error);
  }
  void onCompleted() override {
    if (stopped_) return;
    stopped_ = true;
    onCompleted_();
  }

 private:
  N onNext_;
  E onError_;
  C onCompleted_;
  bool stopped_ = false;
};
}  // namespace detail

template <class T, class N, class E = RethrowError, class C = IgnoreCompleted>
ObserverPtr<T> makeObserver(N onNext, E onError = {}, C onCompleted = {}) {
  return std::make_shared<detail::LambdaObserver<T, N, E, C>>(std::move(onNext), std::move(onError),
                                                              std::move(onCompleted));
}

}  // namespace Flowlet
