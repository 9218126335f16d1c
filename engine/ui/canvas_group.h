#pragma once
// A canvas group fades and gates a whole subtree: its alpha multiplies into every graphic below,
// `interactable` off makes every selectable below non-interactable, and `blocksRaycasts` off lets
// the pointer pass through every graphic below. Groups multiply down the tree unless one sets
// ignoreParentGroups.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class CanvasGroup : public Component {
  VG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float getAlpha() const { return alpha; }
  void setAlpha(float a) { alpha = a; }

  // The groups' verdict for an object: its alpha product and both gates.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State stateOf(const GameObject& o);

  void visit(FieldVisitor& v) override;
};

}  // namespace engine
