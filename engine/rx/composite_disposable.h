#pragma once
// A group of disposables disposed together, in the order they were added. Like every reactive object
// here it is a handle: copies share the same group.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/rx/disposable.h"

namespace Flowlet {

class CompositeDisposable {
 public:
  CompositeDisposable() : state_(std::make_shared<State>()) {}

  // Once the group is disposed, an added item is disposed at once.
  void add(Disposable item) const {
    if (state_->disposed) {
      item.dispose();
      return;
    }
    state_->items.push_back(std::move(item));
  }
  // Disposes every item and empties the group; the group stays usable.
  void clear() const {
    auto items = std::move(state_->items);
    state_->items.clear();
    for (auto& d : items) d.dispose();
  }
  void dispose() const { state_->dispose(); }
  bool isDisposed() const { return state_->disposed; }
  std::size_t count() const { return state_->items.size(); }
  operator Disposable() const { return Disposable(state_); }

 private:
  struct State final : IDisposable {
    std::vector<Disposable> items;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      auto taken = std::move(items);
      items.clear();
      for (auto& d : taken) d.dispose();
    }
    bool isDisposed() const override { return disposed; }
  };
  std::shared_ptr<State> state_;
};

}  // namespace Flowlet
