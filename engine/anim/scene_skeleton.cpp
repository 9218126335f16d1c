/*
 * Joins a scene renderer to a skeleton player: both sets of fields are visited, and the box and
 * the figure go through the same world matrix, so they agree on placement.
 */
#include "engine/anim/scene_skeleton.h"

#include "engine/anim/skeleton_figure.h"
#include "engine/core/transform.h"

namespace engine {

VG_REGISTER_COMPONENT(SceneSkeleton);

void SceneSkeleton::visit(FieldVisitor& v) {
  Renderer::visit(v);
  visitPlayer(v);
}

Bounds SceneSkeleton::bounds() const {
  Rect box{};
  // The skeleton's scale is read only when there is data; otherwise the box keeps its zero size.
  if (const SkeletonData* d = data()) box = figureBox(d->size(), skeleton().scaleX(), skeleton().scaleY());
  return boundsOf(transform().worldMatrix(), box);
}

void SceneSkeleton::draw(DrawList& list, const Affine2& view) {
  drawSkeletonFigure(list, view * transform().worldMatrix(), pose(), tint());
}

void SceneSkeleton::describe(SkeletonPose& pose) const {
  pose.ui = false;
  pose.sortingLayer = sortingLayerIndex();
  pose.sortingOrder = sortingOrder;
}

}  // namespace engine
