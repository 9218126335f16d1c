#pragma once
// A UI image over a repeating picture: `uvRect` chooses the part of an endless tiling of the
// texture (one tile is one unit of uv) that the rectangle shows, so moving uvRect.x by 0.1 a
// frame scrolls the picture a tenth of a tile. Until the game has bitmap art the texture is a
// sprite asset, drawn once per visible tile and clipped to the rectangle.
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  VG_COMPONENT(RawImage)
 public:
  AssetKey texture;
  Rect uvRect{0, 0, 1, 1};

  Rect getUvRect() const { return uvRect; }
  void setUvRect(Rect r) { uvRect = r; }

  // The tiles the rectangle shows, in local space (before clipping to the rectangle).
  std::vector<Rect> visibleTiles() const;

  void draw(DrawList& list, const Affine2& toScreen, float alpha) override;
  void visit(FieldVisitor& v) override;
};

}  // namespace engine
