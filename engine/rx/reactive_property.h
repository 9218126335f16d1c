#pragma once
// An observable value. Subscribers get the current value at once, then each change; setting a value
// equal to the current one (see equality.h) publishes nothing. A value set from inside a change
// handler is delivered after the change in progress. A handle: copies are the same property.
#include <memory>

#include "engine/rx/read_only_reactive_property.h"

namespace Flowlet {

template <class T>
class ReactiveProperty : public Subscribable<T, ReactiveProperty<T>> {
 public:
  using value_type = T;
  using Subscribable<T, ReactiveProperty<T>>::subscribe;

  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : state_(std::make_shared<detail::PropertyState<T>>(std::move(initial))) {}

  const T& value() const { return state_->value(); }
  void setValue(const T& v) const { state_->set(v); }
  Disposable subscribe(const ObserverPtr<T>& observer) const { return state_->subscribe(observer); }
  Observable<T> asObservable() const { return Observable<T>(state_); }
  operator Observable<T>() const { return asObservable(); }
  ReadOnlyReactiveProperty<T> toReadOnly() const { return ReadOnlyReactiveProperty<T>(state_); }
  ObserverPtr<T> asObserver() const { return std::make_shared<detail::PropertyFeed<T>>(state_); }
  // Completes the subscribers; later subscribers get only the completion.
  void dispose() const { state_->complete(); }

 private:
  std::shared_ptr<detail::PropertyState<T>> state_;
};

}  // namespace Flowlet
