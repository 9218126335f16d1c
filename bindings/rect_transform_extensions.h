#pragma once
// The transform bindings on a UI object's rectangle (its object's transform), tied to its object.
#include "bindings/member_binding.h"
#include "engine/ui/rect_transform.h"

namespace ExtraFlowlet::Bindings {

struct RectTransformExtensions {
  VG_MEMBER_BINDING_DECL(BindPositionTo, engine::RectTransform, engine::Vec3);
  VG_MEMBER_BINDING_DECL(BindRotationTo, engine::RectTransform, float);
  VG_MEMBER_BINDING_DECL(BindScaleTo, engine::RectTransform, engine::Vec3);
};

}  // namespace ExtraFlowlet::Bindings
