#pragma once
// Subscriptions and other releasable resources. A `Disposable` is a handle: copies refer to the same
// resource, disposing is idempotent, and dropping a handle never disposes anything (a stream runs
// until it ends or someone disposes it).
//
// Ownership rule of the whole library: a source keeps its observers alive, observers keep their
// downstream alive, and the handle given back to a subscriber refers *weakly* to the chain it stops.
// So no chain owns itself in a cycle, and a chain whose source is gone is freed with it.
#include <memory>
#include <optional>
#include <utility>

namespace Flowlet {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void dispose() = 0;
  virtual bool isDisposed() const = 0;
};

class Disposable {
 public:
  // The empty disposable: disposing it does nothing.
  Disposable() = default;
  explicit Disposable(std::shared_ptr<IDisposable> owned) : owned_(std::move(owned)) {}

  // A handle that does not keep `target` alive; disposing it after `target` is gone does nothing.
  static Disposable weak(const std::shared_ptr<IDisposable>& target) {
    Disposable d;
    d.weak_ = target;
    return d;
  }
  // Runs `action` on the first dispose.
  template <class F>
  static Disposable create(F action);

  void dispose() const {
    if (owned_) {
      owned_->dispose();
    } else if (auto p = weak_.lock()) {
      p->dispose();
    }
  }
  // True once disposed, and for handles with nothing live behind them.
  bool isDisposed() const {
    if (owned_) return owned_->isDisposed();
    auto p = weak_.lock();
    return !p || p->isDisposed();
  }

 private:
  std::shared_ptr<IDisposable> owned_;
  std::weak_ptr<IDisposable> weak_;
};

namespace detail {
template <class F>
class ActionDisposable final : public IDisposable {
 public:
  explicit ActionDisposable(F f) : action_(std::move(f)) {}
  void dispose() override {
    if (!action_) return;
    F f = std::move(*action_);
    action_.reset();
    f();
  }
  bool isDisposed() const override { return !action_; }

 private:
  std::optional<F> action_;
};
}  // namespace detail

template <class F>
Disposable Disposable::create(F action) {
  return Disposable(std::make_shared<detail::ActionDisposable<F>>(std::move(action)));
}

}  // namespace Flowlet
