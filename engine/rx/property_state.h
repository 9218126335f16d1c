#pragma once
// The shared state behind ReactiveProperty and ReadOnlyReactiveProperty: the current value, a
// subject for changes, and a queue for values set from inside a change handler. A value set while a
// change is being delivered is delivered after it, so every observer sees the changes in order and
// the newest one last.
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rx/equality.h"
#include "engine/rx/operator_observer.h"
#include "engine/rx/subject.h"

namespace Flowlet::detail {

template <class T>
class PropertyState final : public ObservableSource<T>, public std::enable_shared_from_this<PropertyState<T>> {
 public:
  explicit PropertyState(std::optional<T> initial)
      : hasValue_(initial.has_value()), value_(initial ? *initial : T{}), published_(value_) {}

  const T& value() const { return value_; }
  bool hasValue() const { return hasValue_; }

  void set(const T& v) {
    if (hasValue_ && valueEquals(value_, v)) return;
    hasValue_ = true;
    value_ = v;
    if (delivering_) {
      pending_.push_back(v);
      return;
    }
    delivering_ = true;
    auto keepAlive = this->shared_from_this();
    ScopeExit done{[this] {
      delivering_ = false;
      pending_.clear();
    }};
    publish(v);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      T next = pending_[i];
      publish(next);
    }
  }

  // A new observer gets the value being delivered (the queue brings it the newer ones), else the
  // current one.
  Disposable subscribe(const ObserverPtr<T>& observer) override {
    if (terminated_) return changes_.subscribe(observer);
    Disposable d = changes_.subscribe(observer);
    if (hasValue_) {
      T v = published_;
      observer->onNext(v);
    }
    return d;
  }

  void fail(std::exception_ptr e) {
    terminated_ = true;
    changes_.onError(e);
  }
  void complete() {
    terminated_ = true;
    changes_.onCompleted();
  }
  void dispose() {
    std::exchange(source_, Disposable()).dispose();
    complete();
  }
  void setSource(Disposable d) { source_ = std::move(d); }

 private:
  void publish(const T& v) {
    published_ = v;
    changes_.onNext(v);
  }

  bool hasValue_;
  bool terminated_ = false;
  bool delivering_ = false;
  T value_;
  T published_;
  std::vector<T> pending_;
  Subject<T> changes_;
  Disposable source_;  // the stream a read-only property follows
};

// Feeds a read-only property from its source stream.
template <class T>
struct PropertyFeed final : IObserver<T> {
  explicit PropertyFeed(std::shared_ptr<PropertyState<T>> s) : state(std::move(s)) {}
  void onNext(const T& v) override { state->set(v); }
  void onError(std::exception_ptr e) override { state->fail(e); }
  void onCompleted() override { state->complete(); }
  std::shared_ptr<PropertyState<T>> state;
};

}  // namespace Flowlet::detail
