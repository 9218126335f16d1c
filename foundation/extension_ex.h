/*
 * Forwards calls with their arguments unchanged to Plimb::Common::Util, which alone decides
 * results and edge cases; no state is kept here.
 */
#pragma once
// ExtensionEx: vector products, grown rectangles, sprite rectangles and dictionary reads with a
// default.
#include "engine/core/math.h"
#include "foundation/plimb_util_collections.h"
#include "foundation/plimb_util_rects.h"
#include "foundation/plimb_util_ui.h"
#include "foundation/plimb_util_vectors.h"

namespace ExtensionEx {

inline engine::Vec3 Mult(engine::Vec3 v, engine::Vec3 other) { return Plimb::Common::Util::Multiply(v, other); }
inline engine::Vec3 Mult(engine::Vec3 v, float x, float y, float z) {
  return Plimb::Common::Util::Multiply(v, x, y, z);
}
inline engine::Rect Grown(const engine::Rect& r, float f) { return Plimb::Common::Util::Grown(r, f); }
inline engine::Rect Grown(const engine::Rect& r, engine::Vec2 half) { return Plimb::Common::Util::Grown(r, half); }

inline engine::Rect LocalTextureRect(const engine::Sprite& sprite) {
  return Plimb::Common::Util::LocalTextureRect(sprite);
}

// Map must expose mapped_type, as foundation::Dictionary does. The default and the result both
// take that type, so an argument of another type converts to it, and the caller gets a value of
// its own, not a reference into the dictionary.
template <class Map, class K>
typename Map::mapped_type GetOrDefault(const Map& dict, const K& key, const typename Map::mapped_type& defaultOverride) {
  return Plimb::Common::Util::GetOrDefault(dict, key, defaultOverride);
}

}  // namespace ExtensionEx
