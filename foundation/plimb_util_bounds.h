#pragma once
// Plimb.Common.Util, boxes of hierarchies: the world box of the components of one type on an
// object and its descendants.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"

namespace Plimb::Common::Util {

// A collider's box, else a renderer's, else the empty box.
inline engine::Bounds DefaultComponentBounds(const engine::Component& c) {
  if (auto* col = dynamic_cast<const engine::Collider2D*>(&c)) return col->bounds();
  if (auto* r = dynamic_cast<const engine::Renderer*>(&c)) return r->bounds();
  return {};
}

// The Ts on go and below (inactive ones too when includeInactive; switched-off components count
// only then). A box is enclosed only once the running box has a size: a zero-size first box is
// replaced by the next one rather than stretched from its point. Empty when none counts.
template <class T>
engine::Bounds GetBounds(const engine::GameObject& go, bool includeInactive,
                         const std::function<engine::Bounds(const T&)>& getBounds = {}) {
  engine::Bounds box;
  bool counted = false;
  for (T* c : go.getComponentsInChildren<T>(includeInactive)) {
    if (!c || !c->alive()) continue;
    if (!includeInactive && !c->enabled()) continue;
    engine::Bounds b = getBounds ? getBounds(*c) : DefaultComponentBounds(*c);
    if (counted && box.size() != engine::Vec3{})
      box.encapsulate(b);
    else
      box = b;
    counted = true;
  }
  return box;
}

inline engine::Bounds GetRendererBounds(const engine::GameObject& go, bool includeInactive) {
  return GetBounds<engine::Renderer>(go, includeInactive);
}

}  // namespace Plimb::Common::Util
