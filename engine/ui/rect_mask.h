#pragma once
// Clips everything below it to its own rectangle: graphics outside are not drawn there and the
// pointer cannot hit them there (a scroll view's viewport).
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class RectMask : public Component {
  VG_COMPONENT(RectMask)
 public:
  // Whether a world point lies inside the mask's rectangle.
  bool containsWorld(Vec3 world);
};

}  // namespace engine
