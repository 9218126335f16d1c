#pragma once
#include "bindings/member_binding.h"
#include "engine/ui/graphic.h"

namespace ExtraFlowlet::Bindings {

// A canvas element (anything a canvas draws) bound through its transform; the binding ends with
// the transform's object or the element's own, whichever goes first.
struct CanvasElementExtensions {
  VG_MEMBER_BINDING_DECL(BindPositionTo, engine::Graphic, engine::Vec3);
  VG_MEMBER_BINDING_DECL(BindRotationTo, engine::Graphic, float);
  VG_MEMBER_BINDING_DECL(BindScaleTo, engine::Graphic, engine::Vec3);
};

}  // namespace ExtraFlowlet::Bindings
