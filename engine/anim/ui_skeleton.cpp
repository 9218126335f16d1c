/*
 * Draws the skeleton's current pose as a canvas graphic, scaled evenly into its rectangle.
 */
#include "engine/anim/ui_skeleton.h"

#include <algorithm>

#include "engine/anim/skeleton_figure.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(UiSkeleton);

void UiSkeleton::draw(DrawList& list, const Affine2& toScreen, float alpha) {
  if (!valid()) return;
  auto* r = rectTransform();
  if (!r) return;
  const Rect box = r->rect();
  const SkeletonPose& p = pose();
  if (box.width <= 0 || box.height <= 0 || p.size.x <= 0 || p.size.y <= 0) return;
  // The tighter side decides, so the figure keeps its proportions: a 100 by 100 box and a 1 by 2
  // figure give 50, centred across the width.
  const float s = std::min(box.width / p.size.x, box.height / p.size.y);
  Affine2 fit;
  fit.a = fit.d = s;
  fit.tx = box.x + box.width / 2;
  fit.ty = box.y;
  Color tint = drawColor();
  tint.a *= alpha;
  drawSkeletonFigure(list, toScreen * fit, p, tint);
}

}  // namespace engine
