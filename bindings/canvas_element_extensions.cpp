#include "bindings/canvas_element_extensions.h"

#include "bindings/forwarded_binding.h"

namespace ExtraFlowlet::Bindings {

// Every canvas element is a component, so it is tied as well.
VG_FORWARDED_BINDING_DEF(CanvasElementExtensions, BindPositionTo, engine::Graphic, engine::Vec3, true)
VG_FORWARDED_BINDING_DEF(CanvasElementExtensions, BindRotationTo, engine::Graphic, float, true)
VG_FORWARDED_BINDING_DEF(CanvasElementExtensions, BindScaleTo, engine::Graphic, engine::Vec3, true)

}  // namespace ExtraFlowlet::Bindings
