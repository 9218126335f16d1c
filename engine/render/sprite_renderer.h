#pragma once
// Draws a sprite at its object's placement: tinted by `color` (and the material's colour),
// mirrored by flipX / flipY, optionally at a size other than the sprite's own.
#include <memory>

#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  VG_COMPONENT(SpriteRenderer)
 public:
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  Vec2 size{0, 0};  // world units before the object's scale; (0, 0): the sprite's own size

  const AssetKey& spriteKey() const { return sprite_; }
  void setSprite(AssetKey key);
  void setSprite(std::shared_ptr<const Sprite> sprite);
  // Null when the key names no sprite (reported once).
  const Sprite* sprite() const;
  // The sprite's box relative to the object, before its transform and flips ...
  Rect localRect() const;
  // ... and where it is drawn, flips applied.
  Rect drawnRect() const;

  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;
  void visit(FieldVisitor& v) override;

 private:
  AssetKey sprite_;
  mutable std::shared_ptr<const Sprite> resolved_;
  mutable std::string resolvedKey_;
  mutable bool resolvedOnce_ = false;
};

}  // namespace engine
