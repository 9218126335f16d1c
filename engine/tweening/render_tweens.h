#pragma once
// Tweens of scene rendering: a sprite's colour alpha (red, green and blue kept) and a camera's
// orthographic size (the zoom). Each dies with its component.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweening/tween.h"

namespace engine::tweening {

Tween fadeTo(render::SpriteRenderer& sprite, float alpha, float duration);
Tween orthographicSizeTo(render::Camera& camera, float size, float duration);

}  // namespace engine::tweening
