#pragma once
// Cooperative cancellation: a routine holds the token and tests it on each step; whoever holds the
// source cancels. Disposing the source (as a `Disposable`) cancels it.
#include <memory>

#include "engine/rx/disposable.h"

namespace Flowlet {

namespace detail {
struct CancellationState final : IDisposable {
  bool cancelled = false;
  void dispose() override { cancelled = true; }
  bool isDisposed() const override { return cancelled; }
};
}  // namespace detail

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;
  bool isCancellationRequested() const { return state_ && state_->cancelled; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<const detail::CancellationState> s) : state_(std::move(s)) {}
  std::shared_ptr<const detail::CancellationState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}
  void cancel() const { state_->cancelled = true; }
  bool isCancellationRequested() const { return state_->cancelled; }
  CancellationToken token() const { return CancellationToken(state_); }
  operator Disposable() const { return Disposable(state_); }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace Flowlet
