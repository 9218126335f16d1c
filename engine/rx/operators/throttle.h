#pragma once
#include <memory>
#include <optional>

#include "engine/rx/frame_loop.h"
#include "engine/rx/operator_observer.h"

namespace Flowlet {

namespace detail {
// One routine per quiet spell, not per value: it runs only while a value waits, and counts the
// frames after the one in which the newest value arrived.
template <class T>
class ThrottleObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<ThrottleObserver<T>> {
 public:
  ThrottleObserver(ObserverPtr<T> down, float seconds, TimeBase base)
      : OperatorObserver<T, T>(std::move(down)), loop_(&FrameLoop::main()), seconds_(seconds), base_(base) {}

  void onNext(const T& value) override {
    if (!this->active()) return;
    latest_ = value;
    elapsed_ = 0;
    arrival_ = loop_->time().frameCount;
    if (!waiting_) {
      waiting_ = true;
      loop_->start([self = this->shared_from_this()] { return self->step(); });
    }
  }
  // A value still waiting goes out at once, before the completion.
  void onCompleted() override {
    if (!this->active()) return;
    if (waiting_) {
      waiting_ = false;
      T v = *latest_;
      this->emit(v);
    }
    this->complete();
  }

 private:
  bool step() {
    if (!waiting_ || !this->active()) return false;
    const FrameTime t = loop_->time();
    if (t.frameCount == arrival_) return true;
    elapsed_ += t.delta(base_);
    if (elapsed_ < seconds_) return true;
    waiting_ = false;
    T v = *latest_;
    this->emit(v);
    return false;
  }

  FrameLoop* loop_;  // routines live in this loop, and this observer lives no longer than its routine needs
  float seconds_;
  TimeBase base_;
  std::optional<T> latest_;
  float elapsed_ = 0;
  std::uint64_t arrival_ = 0;
  bool waiting_ = false;
};
}  // namespace detail

// A value passes once `seconds` have gone by without a newer one; then only that newest one.
inline auto throttle(float seconds, TimeBase base = TimeBase::Scaled) {
  return [seconds, base]<class T>(const Observable<T>& source) {
    return create<T>([source, seconds, base](const ObserverPtr<T>& o) {
      return subscribeOperator<detail::ThrottleObserver<T>>(source, o, seconds, base);
    });
  };
}

}  // namespace Flowlet
