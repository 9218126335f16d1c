#pragma once
// Tweens of scene rendering: a sprite's colour alpha (red, green and blue kept) and a camera's
// orthographic size (the zoom). Each dies with its component.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweening/tween.h"

namespace engine {

Tween fadeTo(SpriteRenderer& sprite, float alpha, float duration);
Tween orthographicSizeTo(Camera& camera, float size, float duration);

}  // namespace engine
