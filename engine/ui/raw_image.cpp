#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(RawImage);

std::vector<Rect> RawImage::visibleTiles() const {
  auto* r = rectTransform();
  if (!r || std::fabs(uvRect.width) < 1e-6f || std::fabs(uvRect.height) < 1e-6f) return {};
  Rect rc = r->rect();
  // Local size of one tile, and where tile (0, 0) starts relative to the rectangle.
  float tw = rc.width / uvRect.width, th = rc.height / uvRect.height;
  float u0 = std::min(uvRect.x, uvRect.x + uvRect.width), u1 = std::max(uvRect.x, uvRect.x + uvRect.width);
  float v0 = std::min(uvRect.y, uvRect.y + uvRect.height), v1 = std::max(uvRect.y, uvRect.y + uvRect.height);
  std::vector<Rect> tiles;
  // A huge uv span would draw thousands of tiles; the picture is unreadable long before that.
  if ((u1 - u0) * (v1 - v0) > 4096) return tiles;
  for (float i = std::floor(u0); i < u1; i += 1)
    for (float j = std::floor(v0); j < v1; j += 1)
      tiles.push_back({rc.x + (i - uvRect.x) * tw, rc.y + (j - uvRect.y) * th, tw, th});
  return tiles;
}

void RawImage::draw(DrawList& list, const Affine2& t, float alpha) {
  auto* r = rectTransform();
  if (!r) return;
  Rect rc = r->rect();
  if (rc.width <= 0 || rc.height <= 0) return;
  Color tint = drawColor();
  tint.a *= alpha;
  auto s = findSprite(texture.key);
  if (!s) {
    list.rect(t, rc, tint);
    return;
  }
  list.pushClip(t, rc);
  for (const Rect& tile : visibleTiles()) drawSprite(list, t, *s, tile, tint);
  list.popClip();
}

void RawImage::visit(FieldVisitor& v) {
  Graphic::visit(v);
  field(v, "texture", texture);
  field(v, "uvRect", uvRect);
}

}  // namespace engine
