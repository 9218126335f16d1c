/*
 * Turns a stored sprite key into draw commands and bounds, with sprite() caching the lookup, null
 * result included. bounds() uses drawnRect(), which folds the flips into the rectangle, while
 * draw() passes the unflipped localRect() and puts the flips in the matrix, so the two must stay
 * in step.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

VG_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::setSprite(AssetKey key) {
  sprite_ = std::move(key);
  // Forces a new lookup even when the key is the same as before.
  resolvedOnce_ = false;
}

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> s) {
  // A null sprite leaves an empty key that already counts as resolved, so sprite() returns null
  // without a lookup.
  sprite_ = AssetKey{s ? s->name : std::string()};
  resolved_ = std::move(s);
  resolvedKey_ = sprite_.key;
  resolvedOnce_ = true;
}

const Sprite* SpriteRenderer::sprite() const {
  // Looked up again only when the key changes, so a missing sprite costs nothing per frame.
  if (!resolvedOnce_ || resolvedKey_ != sprite_.key) {
    resolved_ = findSprite(sprite_.key);
    resolvedKey_ = sprite_.key;
    resolvedOnce_ = true;
  }
  return resolved_.get();
}

Rect SpriteRenderer::localRect() const {
  const Sprite* s = sprite();
  if (!s) return {};
  Rect r = s->localRect();
  // Both axes must be positive, or the sprite's own size stands. With pivot.x 0.5 and size.x 4 the
  // box runs from -2 to 2.
  if (size.x > 0 && size.y > 0) r = {-s->pivot.x * size.x, -s->pivot.y * size.y, size.x, size.y};
  return r;
}

Rect SpriteRenderer::drawnRect() const {
  // Flips mirror about the pivot (the object's origin), as negating the local coordinates would.
  Rect r = localRect();
  // A box from -1 to 3 (x -1, width 4) becomes -3 to 1: x = 1 - 4 = -3.
  if (flipX) r.x = -r.x - r.width;
  if (flipY) r.y = -r.y - r.height;
  return r;
}

Bounds SpriteRenderer::bounds() const { return boundsOf(transform().worldMatrix(), drawnRect()); }

void SpriteRenderer::draw(DrawList& list, const Affine2& view) {
  const Sprite* s = sprite();
  if (!s) return;
  Color tint = multiply(color, this->tint());
  if (tint.a <= 0) return;
  Affine2 mirror;
  mirror.a = flipX ? -1.f : 1.f;
  mirror.d = flipY ? -1.f : 1.f;
  drawSprite(list, view * transform().worldMatrix() * mirror, *s, localRect(), tint);
}

void SpriteRenderer::visit(FieldVisitor& v) {
  Renderer::visit(v);
  field(v, "sprite", sprite_);
  field(v, "color", color);
  field(v, "flipX", flipX);
  field(v, "flipY", flipY);
  field(v, "size", size);
  if (!v.reading()) resolvedOnce_ = false;
}

}  // namespace engine
