/*
 * Converts a screen point to a track fraction through the track's local space.
 */
#include "engine/ui/slide_direction.h"

#include "engine/ui/rect_transform.h"

namespace engine {

bool fractionAlong(RectTransform& track, Vec2 screen, SlideDirection d, float& t) {
  Vec2 local;
  if (!track.screenPointToLocal(screen, local)) return false;
  Rect r = track.rect();
  bool horizontal = slideAxis(d) == 0;
  float length = horizontal ? r.width : r.height;
  if (length <= 0) return false;
  t = (horizontal ? local.x - r.x : local.y - r.y) / length;
  // 50 units along a 200-unit track gives 0.25, or 0.75 when reversed.
  if (slideReversed(d)) t = 1 - t;
  return true;
}

}  // namespace engine
