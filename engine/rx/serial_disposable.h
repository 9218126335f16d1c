#pragma once
// Holds one replaceable disposable: setting a new one disposes the previous one. Once disposed, any
// disposable set is disposed at once. A handle: copies share the same slot.
#include <memory>

#include "engine/rx/disposable.h"

namespace Flowlet {

class SerialDisposable {
 public:
  SerialDisposable() : state_(std::make_shared<State>()) {}

  void set(Disposable next) const {
    if (state_->disposed) {
      next.dispose();
      return;
    }
    Disposable old = std::exchange(state_->current, std::move(next));
    old.dispose();
  }
  Disposable get() const { return state_->current; }
  void dispose() const { state_->dispose(); }
  bool isDisposed() const { return state_->disposed; }
  operator Disposable() const { return Disposable(state_); }

 private:
  struct State final : IDisposable {
    Disposable current;
    bool disposed = false;
    void dispose() override {
      if (disposed) return;
      disposed = true;
      std::exchange(current, Disposable()).dispose();
    }
    bool isDisposed() const override { return disposed; }
  };
  std::shared_ptr<State> state_;
};

}  // namespace Flowlet
