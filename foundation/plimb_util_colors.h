#pragma once
// Plimb.Common.Util, colours.
#include "engine/core/math.h"

namespace Plimb::Common::Util {

// Only the alpha is replaced.
inline engine::Color ChangeAlpha(engine::Color color, float a) { return {color.r, color.g, color.b, a}; }

}  // namespace Plimb::Common::Util
