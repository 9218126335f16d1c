#pragma once
// A slot that takes one disposable, once. Disposing before the assignment disposes the assigned one
// at once: this is how a subscription that ends while it is being made still gets released.
#include <memory>

#include "engine/core/errors.h"
#include "engine/rx/disposable.h"

namespace Flowlet {

class SingleAssignmentDisposable {
 public:
  SingleAssignmentDisposable() : state_(std::make_shared<State>()) {}

  void set(Disposable d) const {
    if (state_->assigned) throw engine::InvalidOperationError("Disposable is already assigned.");
    state_->assigned = true;
    if (state_->disposed) {
      d.dispose();
      return;
    }
    state_->current = std::move(d);
  }
  bool isAssigned() const { return state_->assigned; }
  void dispose() const { state_->dispose(); }
  bool isDisposed() const { return state_->disposed; }
  operator Disposable() const { return Disposable(state_); }

 private:
  struct State final : IDisposable {
    Disposable current;
    bool assigned = false;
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
