#pragma once
// A micro-routine: a step function that the frame loop calls once per run of its phase until it
// returns false. Routines keep their state in their captures, so a step allocates nothing.
#include <memory>
#include <type_traits>
#include <utility>

namespace Flowlet {

class MicroRoutine {
 public:
  MicroRoutine() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, MicroRoutine> && std::is_invocable_r_v<bool, F&>)
  MicroRoutine(F step) : impl_(std::make_unique<Impl<std::decay_t<F>>>(std::move(step))) {}

  // True while the routine goes on.
  bool step() { return impl_->step(); }
  explicit operator bool() const { return impl_ != nullptr; }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual bool step() = 0;
  };
  template <class F>
  struct Impl final : Base {
    explicit Impl(F f) : f(std::move(f)) {}
    bool step() override { return f(); }
    F f;
  };
  std::unique_ptr<Base> impl_;
};

}  // namespace Flowlet
