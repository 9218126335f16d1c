#pragma once
// Which colliders an overlap query reports. The default reports every layer and no triggers.
#include "engine/core/fields.h"

namespace engine {

struct ContactFilter2D {
  bool useTriggers = false;
  bool useLayerMask = false;
  LayerMask layerMask{0xFFFFFFFFu};

  static ContactFilter2D layers(LayerMask mask, bool triggers = false) { return {triggers, true, mask}; }
  bool accepts(int layer, bool isTrigger) const {
    return (useTriggers || !isTrigger) && (!useLayerMask || layerMask.contains(layer));
  }
};

}  // namespace engine
