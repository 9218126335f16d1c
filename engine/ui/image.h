#pragma once
// A UI image: a sprite (a render asset, by key) stretched over the rectangle and tinted by the
// colour; without a sprite a plain rectangle of the colour. Filled images show only the part
// that fillAmount, fillMethod and fillOrigin leave visible (image_fill.h); fillAmount is kept as
// written (a tween may overshoot) and clamped when drawn.
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
  VG_COMPONENT(Image)
 public:
  AssetKey sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const AssetKey& getSprite() const { return sprite; }
  void setSprite(AssetKey key) { sprite = std::move(key); }
  float getFillAmount() const { return fillAmount; }
  void setFillAmount(float f) { fillAmount = f; }
  // The sprite asset, or null (none set, or missing: reported once by the asset layer).
  std::shared_ptr<const Sprite> spriteAsset() const;
  // The rectangle the sprite is drawn into (narrowed by preserveAspect).
  Rect drawRect() const;

  void draw(DrawList& list, const Affine2& toScreen, float alpha) override;
  void visit(FieldVisitor& v) override;
};

}  // namespace engine

VG_ENUM_NAMES(engine::ImageType, {"Simple", 0}, {"Filled", 1});
