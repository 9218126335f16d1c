/*
 * Combines the enabled canvas groups from an object up to the top of its hierarchy: alphas
 * multiply, and one closed gate closes the result.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

VG_REGISTER_COMPONENT(CanvasGroup);

CanvasGroup::State CanvasGroup::stateOf(const GameObject& o) {
  State s;
  for (const GameObject* p = &o; p; p = p->parent()) {
    bool stop = false;
    for (auto* g : p->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The climb stops only after this object's groups are all counted, so the order of groups on
      // one object does not matter.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

void CanvasGroup::visit(FieldVisitor& v) {
  field(v, "alpha", alpha);
  field(v, "interactable", interactable);
  field(v, "blocksRaycasts", blocksRaycasts);
  field(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
