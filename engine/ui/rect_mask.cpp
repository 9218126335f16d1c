/*
 * Tests a world point against the object's rectangle in local space, edges included; without a
 * RectTransform every point counts as inside.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(RectMask);

bool RectMask::containsWorld(Vec3 world) {
  auto* r = RectTransform::of(gameObject());
  if (!r) return true;
  Vec2 local = transform().inverseTransformPoint(world).xy();
  Rect rc = r->rect();
  return local.x >= rc.xMin() && local.x <= rc.xMax() && local.y >= rc.yMin() && local.y <= rc.yMax();
}

}  // namespace engine
