/*
 * Tweens the object from zero to the scale it had when enabled, with the tween filed under this
 * component so that onDisable can find it.
 */
#include "app/boot/zoomer.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/tweening/transform_tweens.h"
#include "engine/tweening/tween_runner.h"

VG_REGISTER_COMPONENT(Zoomer);

void Zoomer::visit(engine::FieldVisitor& v) {
  engine::field(v, "time", time);
  engine::field(v, "delay", delay);
}

void Zoomer::onEnable() {
  auto& runner = engine::TweenRunner::current();
  runner.killById(*this);
  _cachedScale = transform().localScale();
  transform().setLocalScale({0, 0, 0});
  engine::scaleTo(transform(), _cachedScale, time).setDelay(delay).setId(*this);
}

void Zoomer::onDisable() {
  // A count above zero means the pop was unfinished; after a finished one the current scale is
  // left alone.
  if (engine::TweenRunner::current().killById(*this) > 0) transform().setLocalScale(_cachedScale);
}
