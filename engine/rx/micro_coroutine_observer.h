#pragma once
// The observer a per-frame routine sends through. It forwards values; after forwarding an error or
// the completion it ends the subscription (cancels the routine's token) and drops whatever the routine
// still sends. A subscriber that throws from a value ends the subscription too, and the exception
// goes on to the runner. Disposing the subscription only cancels the token: what the routine sends
// on seeing it (typically its completion) still reaches the subscriber.
#include <exception>
#include <utility>

#include "engine/rx/cancellation.h"
#include "engine/rx/observer.h"

namespace Flowlet {

template <class T>
class MicroCoroutineObserver final : public IObserver<T> {
 public:
  MicroCoroutineObserver(ObserverPtr<T> downstream, CancellationSource subscription)
      : downstream_(std::move(downstream)), subscription_(std::move(subscription)) {}

  void onNext(const T& value) override {
    if (stopped_) return;
    try {
      downstream_->onNext(value);
    } catch (...) {
      end();
      throw;
    }
  }
  void onError(std::exception_ptr error) override {
    if (stopped_) return;
    end();
    downstream_->onError(error);
  }
  void onCompleted() override {
    if (stopped_) return;
    end();
    downstream_->onCompleted();
  }

 private:
  void end() {
    stopped_ = true;
    subscription_.cancel();
  }
  ObserverPtr<T> downstream_;
  CancellationSource subscription_;
  bool stopped_ = false;
};

}  // namespace Flowlet
