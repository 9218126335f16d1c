#pragma once
// A slot that takes one disposable, once. Disposing before the assignment disposes the assigned one
// at once: this is how a subscription that ends while it is being made still gets released.
#include "engine/core/errors.h"
#include "engine/rx/disposable_slot.h"

namespace Flowlet {

class SingleAssignmentDisposable : public detail::SlotHandle {
 public:
  void set(Disposable d) const {
    if (slot_->assigned) throw engine::InvalidOperationError("Disposable is already assigned.");
    slot_->replace(std::move(d));
  }
  bool isAssigned() const { return slot_->assigned; }
};

}  // namespace Flowlet
