#pragma once
#include "bindings/member_binding.h"
#include "engine/ui/toggle.h"

namespace ExtraFlowlet::Bindings {

// Binding of a toggle's on flag, written through the toggle's own setter (which notifies).
struct ToggleExtensions {
  VG_MEMBER_BINDING_DECL(BindToggleTo, engine::Toggle, bool);
};

}  // namespace ExtraFlowlet::Bindings
