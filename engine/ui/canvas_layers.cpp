/*
 * Flattens the active UI trees into layers of graphics ready for drawing and pointer tests. Each
 * enabled root opens a layer, and a depth-first walk fills it while passing down alpha, pointer
 * gate and masks. A nested canvas that overrides sorting opens a layer of its own, and the layers
 * are sorted at the end.
 */
#include "engine/ui/canvas_layers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocks = true;
  std::vector<RectMask*> masks;
};

// `state` is taken by value, so what one child adds does not reach its siblings. The layer is
// passed as an index because opening a nested layer may reallocate `layers`. An inactive object
// cuts off its whole subtree.
void walk(GameObject& o, Canvas* root, std::size_t layerIndex, WalkState state, std::vector<CanvasLayer>& layers,
          bool isLayerRoot) {
  if (!o.activeSelf() || !o.alive()) return;
  if (!isLayerRoot) {
    Canvas* nested = o.getComponent<Canvas>();
    if (nested && nested->enabled() && nested->overrideSorting) {
      layers.push_back({nested, root, {}});
      // The nested canvas inherits alpha, gate and masks from above; only its sorting is separate.
      // isLayerRoot keeps the second visit from opening the layer again.
      walk(o, root, layers.size() - 1, state, layers, true);
      return;
    }
  }
  for (auto* g : o.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      state.alpha = 1;
      state.blocks = true;
    }
    state.alpha *= g->alpha;
    state.blocks = state.blocks && g->blocksRaycasts;
  }
  for (auto* m : o.getComponents<RectMask>())
    if (m->enabled()) state.masks.push_back(m);
  // An object's own graphics go in before its children's, which puts the children on top.
  for (auto* g : o.getComponents<Graphic>())
    if (g->enabled()) layers[layerIndex].elements.push_back({g, state.alpha, state.blocks, state.masks});
  for (std::size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), root, layerIndex, state, layers, false);
}

}  // namespace

std::vector<CanvasLayer> collectCanvasLayers(const std::vector<Canvas*>& roots) {
  std::vector<CanvasLayer> layers;
  for (Canvas* root : roots) {
    if (!root->isActiveAndEnabled()) continue;
    layers.push_back({root, root, {}});
    // Groups above the root canvas still gate it.
    WalkState state;
    auto above = root->gameObject().parent() ? CanvasGroup::stateOf(*root->gameObject().parent()) : CanvasGroup::State{};
    state.alpha = above.alpha;
    state.blocks = above.blocksRaycasts;
    walk(root->gameObject(), root, layers.size() - 1, state, layers, true);
  }
  // Stable, so with equal orders a nested layer stays above the parent layer that was pushed
  // before it.
  std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
    bool ao = !a.root->usesCamera(), bo = !b.root->usesCamera();
    if (ao != bo) return bo;  // camera canvases first (below)
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  return layers;
}

}  // namespace engine
