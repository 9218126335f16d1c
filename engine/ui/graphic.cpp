/*
 * Runs the tint fade and works out what a graphic draws and where it is hit. crossFadeColor
 * records a start, a target and a duration, update moves tint_ between them frame by frame, and
 * drawColor multiplies the result into the colour. A fadeDuration_ above zero marks a running
 * fade.
 */
#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const {
  auto* r = rectTransform();
  if (r) return r->canvas();
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

void Graphic::crossFadeColor(Color target, float duration) {
  if (duration <= 0) {
    tint_ = fadeFrom_ = fadeTo_ = target;
    fadeDuration_ = fadeTime_ = 0;
    return;
  }
  if (target == fadeTo_ && fadeDuration_ > 0) return;  // already on its way
  // Starting from the current tint, not the old target, keeps an interrupted fade from jumping.
  fadeFrom_ = tint_;
  fadeTo_ = target;
  fadeTime_ = 0;
  fadeDuration_ = duration;
}

Color Graphic::drawColor() const { return multiply(color, tint_); }

bool Graphic::hitTest(Vec2 local) const {
  auto* r = rectTransform();
  if (!r) return false;
  Rect rc = r->rect();
  return local.x >= rc.xMin() && local.x <= rc.xMax() && local.y >= rc.yMin() && local.y <= rc.yMax();
}

void Graphic::update() {
  if (fadeDuration_ <= 0) return;
  fadeTime_ += Engine::current().unscaledDeltaTime();
  float t = clamp01(fadeTime_ / fadeDuration_);
  tint_ = {fadeFrom_.r + (fadeTo_.r - fadeFrom_.r) * t, fadeFrom_.g + (fadeTo_.g - fadeFrom_.g) * t,
           fadeFrom_.b + (fadeTo_.b - fadeFrom_.b) * t, fadeFrom_.a + (fadeTo_.a - fadeFrom_.a) * t};
  // t is clamped to 1, so the last step lands on the target before the fade is marked as over.
  if (t >= 1) fadeDuration_ = 0;
}

void Graphic::visit(FieldVisitor& v) {
  field(v, "color", color);
  field(v, "raycastTarget", raycastTarget);
}

}  // namespace engine
