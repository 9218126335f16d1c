#pragma once
#include "bindings/member_binding.h"
#include "engine/ui/slider.h"

namespace ExtraFlowlet::Bindings {

// Bindings of a slider's value, bounds and normalized value, written through the slider's setters
// (which clamp, step and notify); a new bound clamps the value again.
struct SliderExtensions {
  VG_MEMBER_BINDING_DECL(BindValueTo, engine::Slider, float);
  VG_MEMBER_BINDING_DECL(BindMaxValueTo, engine::Slider, float);
  VG_MEMBER_BINDING_DECL(BindMinValueTo, engine::Slider, float);
  VG_MEMBER_BINDING_DECL(BindNormalizedValueTo, engine::Slider, float);
};

}  // namespace ExtraFlowlet::Bindings
