/*
 * Drives a sprite's alpha and a camera's size through tweenValue. The accessors hold the component
 * by reference, so the component is also passed as the object the tween depends on.
 */
#include "engine/tweening/render_tweens.h"

#include "engine/tweening/value_tweens.h"

namespace engine {

Tween fadeTo(SpriteRenderer& sprite, float alpha, float duration) {
  return tweenValue<float>(
      sprite, [&sprite] { return sprite.color.a; }, [&sprite](const float& a) { sprite.color.a = a; }, alpha, duration);
}

Tween orthographicSizeTo(Camera& camera, float size, float duration) {
  return tweenValue<float>(
      camera, [&camera] { return camera.orthographicSize; }, [&camera](const float& s) { camera.orthographicSize = s; },
      size, duration);
}

}  // namespace engine
