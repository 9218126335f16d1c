/*
 * Walks layers and their elements backwards so hits come out front to back, testing each graphic's
 * flags, shape and masks.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

std::vector<PointerHit> raycastUi(const std::vector<CanvasLayer>& layers, Vec2 screen, bool firstOnly) {
  std::vector<PointerHit> hits;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->canvas->receivesPointer || !layer->root->receivesPointer) continue;
    Vec3 world;
    if (!layer->root->screenToWorld(screen, world)) continue;
    for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
      Graphic* g = e->graphic;
      if (!e->blocksRaycasts || !g->raycastTarget || !g->alive()) continue;
      // One world point serves the whole layer; each graphic tests it in its own local space,
      // while masks take it in world space.
      Vec2 local = g->transform().inverseTransformPoint(world).xy();
      if (!g->hitTest(local)) continue;
      bool clipped = false;
      for (RectMask* m : e->masks)
        if (!m->containsWorld(world)) clipped = true;
      if (clipped) continue;
      hits.push_back({Ref<GameObject>(&g->gameObject()), Ref<Graphic>(g), world, screen});
      // The first accepted graphic is the topmost, so the rest need no test.
      if (firstOnly) return hits;
    }
  }
  return hits;
}

}  // namespace engine
