#pragma once
// The state behind the serial and single-assignment disposables: one held disposable; once the
// slot is disposed, whatever is put in is disposed at once.
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"

namespace Flowlet::detail {

struct DisposableSlot final : IDisposable {
  Disposable current;
  bool disposed = false;
  bool assigned = false;

  // Puts `d` in and hands back what it replaced (nothing when the slot is disposed).
  Disposable replace(Disposable d) {
    assigned = true;
    if (disposed) {
      d.dispose();
      return {};
    }
    return std::exchange(current, std::move(d));
  }
  void dispose() override {
    if (disposed) return;
    disposed = true;
    std::exchange(current, Disposable()).dispose();
  }
  bool isDisposed() const override { return disposed; }
};

// The handle part shared by the slot kinds: copies share one slot.
class SlotHandle {
 public:
  void dispose() const { slot_->dispose(); }
  bool isDisposed() const { return slot_->disposed; }
  operator Disposable() const { return Disposable(slot_); }

 protected:
  SlotHandle() : slot_(std::make_shared<DisposableSlot>()) {}
  std::shared_ptr<DisposableSlot> slot_;
};

}  // namespace Flowlet::detail
