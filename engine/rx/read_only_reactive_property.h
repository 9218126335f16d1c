#pragma once
// A value that can be read and watched but not set: either a view of a ReactiveProperty or the
// latest value of a stream it follows from construction on. Subscribers get the current value at
// once (when there is one), then each change; equal values in a row are published once.
#include <memory>
#include <optional>

#include "engine/rx/property_state.h"

namespace Flowlet {

template <class T>
class ReadOnlyReactiveProperty : public Subscribable<T, ReadOnlyReactiveProperty<T>> {
 public:
  using value_type = T;
  using Subscribable<T, ReadOnlyReactiveProperty<T>>::subscribe;

  // Follows `source`; without a value until its first one.
  explicit ReadOnlyReactiveProperty(const Observable<T>& source) : ReadOnlyReactiveProperty(source, std::nullopt) {}
  ReadOnlyReactiveProperty(const Observable<T>& source, T initial)
      : ReadOnlyReactiveProperty(source, std::optional<T>(std::move(initial))) {}

  const T& value() const { return state_->value(); }
  bool hasValue() const { return state_->hasValue(); }
  Disposable subscribe(const ObserverPtr<T>& observer) const { return state_->subscribe(observer); }
  Observable<T> asObservable() const { return Observable<T>(state_); }
  operator Observable<T>() const { return asObservable(); }
  // Stops following the source and completes the subscribers.
  void dispose() const { state_->dispose(); }

 private:
  template <class>
  friend class ReactiveProperty;
  explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyState<T>> state) : state_(std::move(state)) {}
  ReadOnlyReactiveProperty(const Observable<T>& source, std::optional<T> initial)
      : state_(std::make_shared<detail::PropertyState<T>>(std::move(initial))) {
    state_->setSource(source.subscribe(std::make_shared<detail::PropertyFeed<T>>(state_)));
  }

  std::shared_ptr<detail::PropertyState<T>> state_;
};

}  // namespace Flowlet
