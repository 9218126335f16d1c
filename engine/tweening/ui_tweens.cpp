/*
 * Builds alpha fades on tweenValue(). The lambdas capture the component by reference, which relies
 * on the tween being linked to that same component as its target.
 */
#include "engine/tweening/ui_tweens.h"

#include "engine/tweening/value_tweens.h"

namespace engine {

Tween fadeTo(CanvasGroup& group, float alpha, float duration) {
  return tweenValue<float>(
      group, [&group] { return group.getAlpha(); }, [&group](const float& a) { group.setAlpha(a); }, alpha, duration);
}

Tween fadeTo(Graphic& graphic, float alpha, float duration) {
  return tweenValue<float>(
      graphic, [&graphic] { return graphic.alpha(); }, [&graphic](const float& a) { graphic.setAlpha(a); }, alpha,
      duration);
}

}  // namespace engine
