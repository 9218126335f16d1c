#pragma once
// A list that reports its changes: an add (or insert) with index and value, a replace with index, old
// and new value, a remove with index and value. `clear` reports a remove for each element, last
// first, so that a follower mirroring the indices stays in step. A handle: copies are the same list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/rx/subject.h"

namespace Flowlet {

template <class T>
struct CollectionAddEvent {
  int index;
  T value;
  bool operator==(const CollectionAddEvent&) const = default;
};
template <class T>
struct CollectionRemoveEvent {
  int index;
  T value;
  bool operator==(const CollectionRemoveEvent&) const = default;
};
template <class T>
struct CollectionReplaceEvent {
  int index;
  T oldValue;
  T newValue;
  bool operator==(const CollectionReplaceEvent&) const = default;
};

template <class T>
class ReactiveCollection {
 public:
  ReactiveCollection() : state_(std::make_shared<State>()) {}
  explicit ReactiveCollection(std::vector<T> items) : ReactiveCollection() { state_->items = std::move(items); }

  int count() const { return static_cast<int>(state_->items.size()); }
  const T& operator[](int index) const { return state_->items[check(index, false)]; }
  typename std::vector<T>::const_iterator begin() const { return state_->items.begin(); }
  typename std::vector<T>::const_iterator end() const { return state_->items.end(); }

  void add(T value) const { insert(count(), std::move(value)); }
  void insert(int index, T value) const {
    auto& items = state_->items;
    items.insert(items.begin() + check(index, true), value);
    state_->added.onNext({index, std::move(value)});
  }
  void set(int index, T value) const {
    auto& slot = state_->items[check(index, false)];
    T old = std::exchange(slot, value);
    state_->replaced.onNext({index, std::move(old), std::move(value)});
  }
  void removeAt(int index) const {
    auto& items = state_->items;
    const std::size_t i = check(index, false);
    T old = std::move(items[i]);
    items.erase(items.begin() + i);
    state_->removed.onNext({index, std::move(old)});
  }
  // Removes the first element equal to `value`; false when there is none.
  bool remove(const T& value) const {
    auto& items = state_->items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == value) {
        removeAt(static_cast<int>(i));
        return true;
      }
    return false;
  }
  void clear() const {
    while (count() > 0) removeAt(count() - 1);
  }

  Observable<CollectionAddEvent<T>> observeAdd() const { return state_->added.asObservable(); }
  Observable<CollectionRemoveEvent<T>> observeRemove() const { return state_->removed.asObservable(); }
  Observable<CollectionReplaceEvent<T>> observeReplace() const { return state_->replaced.asObservable(); }
  // Completes the three event streams.
  void dispose() const {
    state_->added.onCompleted();
    state_->removed.onCompleted();
    state_->replaced.onCompleted();
  }

 private:
  std::size_t check(int index, bool insertion) const {
    const int limit = count() + (insertion ? 1 : 0);
    if (index < 0 || index >= limit)
      throw engine::ArgumentOutOfRangeError(
          insertion ? "Index must be within the bounds of the List."
                    : "Index was out of range. Must be non-negative and less than the size of the collection.",
          "index", std::to_string(index));
    return static_cast<std::size_t>(index);
  }
  struct State {
    std::vector<T> items;
    Subject<CollectionAddEvent<T>> added;
    Subject<CollectionRemoveEvent<T>> removed;
    Subject<CollectionReplaceEvent<T>> replaced;
  };
  std::shared_ptr<State> state_;
};

}  // namespace Flowlet
