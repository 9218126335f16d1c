#include "bindings/rect_transform_extensions.h"

#include "bindings/forwarded_binding.h"

namespace ExtraFlowlet::Bindings {

// A rect transform lives on the object that the transform call already ties to.
VG_FORWARDED_BINDING_DEF(RectTransformExtensions, BindPositionTo, engine::RectTransform, engine::Vec3, false)
VG_FORWARDED_BINDING_DEF(RectTransformExtensions, BindRotationTo, engine::RectTransform, float, false)
VG_FORWARDED_BINDING_DEF(RectTransformExtensions, BindScaleTo, engine::RectTransform, engine::Vec3, false)
}  // namespace ExtraFlowlet::Bindings
