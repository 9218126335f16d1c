#pragma once
// Subscribes to a list of sources one after another, `rounds` times over (0: without end). The
// next source is subscribed when the current one completes; sources that complete inside their
// subscribe call are taken in a loop, not by recursion.
#include <memory>
#include <vector>

#include "engine/rx/operator_observer.h"

namespace Flowlet::detail {

template <class T>
class SequenceObserver final : public OperatorObserver<T, T>, public std::enable_shared_from_this<SequenceObserver<T>> {
 public:
  SequenceObserver(ObserverPtr<T> down, std::vector<Observable<T>> sources, int rounds)
      : OperatorObserver<T, T>(std::move(down)), sources_(std::move(sources)), rounds_(rounds) {}

  void onNext(const T& value) override { this->emit(value); }
  void onCompleted() override {
    if (this->active()) subscribeNext();
  }

  void subscribeNext() {
    if (subscribing_) {
      again_ = true;
      return;
    }
    subscribing_ = true;
    auto self = this->shared_from_this();  // a source that completes at once lets go of us
    ScopeExit reset{[this] { subscribing_ = false; }};
    do {
      again_ = false;
      if (!this->active()) return;
      if (index_ == sources_.size()) {
        index_ = 0;
        if (rounds_ > 0 && ++round_ >= rounds_) {
          this->complete();
          return;
        }
      }
      // A single pass lets go of each source once subscribed: a hot source later in the list must
      // not be held by the observer its own subscription holds.
      Observable<T> next = rounds_ == 1 ? std::move(sources_[index_]) : sources_[index_];
      ++index_;
      this->setUpstream(next.subscribe(self));
    } while (again_);
  }

 private:
  std::vector<Observable<T>> sources_;
  std::size_t index_ = 0;
  int rounds_;
  int round_ = 0;
  bool subscribing_ = false;
  bool again_ = false;
};

template <class T>
Observable<T> sequence(std::vector<Observable<T>> sources, int rounds) {
  return create<T>([sources = std::move(sources), rounds](const ObserverPtr<T>& o) {
    if (sources.empty()) {
      o->onCompleted();
      return Disposable();
    }
    auto seq = std::make_shared<SequenceObserver<T>>(o, sources, rounds);
    Disposable handle = Disposable::weak(seq);
    linkEarly(o, handle);
    seq->subscribeNext();
    return handle;
  });
}

}  // namespace Flowlet::detail
