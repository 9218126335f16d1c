#pragma once
#include "bindings/member_binding.h"
#include "engine/ui/scrollbar.h"

namespace ExtraFlowlet::Bindings {

// Bindings of a scroll bar's handle size, value and number of steps; a new number of steps
// snaps the value again.
struct ScrollBarExtensions {
  VG_MEMBER_BINDING_DECL(BindSizeTo, engine::Scrollbar, float);
  VG_MEMBER_BINDING_DECL(BindValueTo, engine::Scrollbar, float);
  VG_MEMBER_BINDING_DECL(BindStepsTo, engine::Scrollbar, std::int32_t);
};

}  // namespace ExtraFlowlet::Bindings
