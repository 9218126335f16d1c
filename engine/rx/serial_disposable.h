#pragma once
// Holds one replaceable disposable: setting a new one disposes the previous one. Once disposed, any
// disposable set is disposed at once. A handle: copies share the same slot.
#include "engine/rx/disposable_slot.h"

namespace Flowlet {

class SerialDisposable : public detail::SlotHandle {
 public:
  void set(Disposable next) const { slot_->replace(std::move(next)).dispose(); }
  Disposable get() const { return slot_->current; }
};

}  // namespace Flowlet
