/*
 * Draws a sprite or a plain rectangle, whole or partly filled. draw takes its box from drawRect,
 * then picks one of three paths: the whole image, the whole image under a clip for straight fills,
 * or flat polygons for radial fills. The polygons come from fillPolygons in unit coordinates and
 * are scaled to the box, except for round sprites, whose pie is built here directly in local
 * space.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(Image);

std::shared_ptr<const Sprite> Image::spriteAsset() const { return findSprite(sprite.key); }

Rect Image::drawRect() const {
  auto* r = rectTransform();
  if (!r) return {};
  Rect rc = r->rect();
  if (!preserveAspect) return rc;
  auto s = spriteAsset();
  // A missing sprite or an empty size would make the ratios below divide by zero, so the full
  // rectangle is used.
  if (!s || s->size.x <= 0 || s->size.y <= 0 || rc.width <= 0 || rc.height <= 0) return rc;
  float aspect = s->size.x / s->size.y;
  // The side that is too long is cut: a square sprite in a 200 x 100 rectangle has aspect 1
  // against 2 and becomes 100 x 100. With a pivot of 0.5 it then starts 50 in from the left.
  Vec2 size = rc.width / rc.height > aspect ? Vec2{rc.height * aspect, rc.height} : Vec2{rc.width, rc.width / aspect};
  Vec2 pivot = r->pivot();
  // Shrinks toward the pivot, as the rectangle itself would.
  return {rc.x + (rc.width - size.x) * pivot.x, rc.y + (rc.height - size.y) * pivot.y, size.x, size.y};
}

namespace {

// A pie of the ellipse inscribed in `box`, so a round sprite fills radially as a disc, not as
// the square around it. Chunks of at most 90 degrees keep every polygon convex.
std::vector<std::vector<Vec2>> ellipsePie(Rect box, int origin, float amount, bool clockwise) {
  static const float toward[4] = {-90, 0, 90, 180};
  // The double remainder wraps negative origins too, so -1 becomes 3.
  float start = toward[((origin % 4) + 4) % 4], sweep = 360 * clamp01(amount);
  // Angles grow counter-clockwise, so a clockwise fill ends at the start angle: a quarter from
  // origin 0 covers -180 to -90, left edge to bottom.
  float lo = clockwise ? start - sweep : start, hi = clockwise ? start : start + sweep;
  Vec2 c = box.center();
  std::vector<std::vector<Vec2>> out;
  for (float a = lo; a < hi - 1e-3f; a += 90) {
    float b = std::min(a + 90, hi);
    std::vector<Vec2> poly{c};
    // About one segment per 6 degrees, 15 for a full 90-degree chunk, and at least 2 for a thin
    // one.
    int steps = std::max(2, static_cast<int>((b - a) / 6));
    for (int i = 0; i <= steps; ++i) {
      float t = (a + (b - a) * i / steps) * kDeg2Rad;
      poly.push_back({c.x + std::cos(t) * box.width / 2, c.y + std::sin(t) * box.height / 2});
    }
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace

void Image::draw(DrawList& list, const Affine2& t, float alpha) {
  Rect box = drawRect();
  if (box.width <= 0 || box.height <= 0) return;
  Color tint = drawColor();
  tint.a *= alpha;
  auto s = spriteAsset();
  auto drawWhole = [&] {
    if (s)
      drawSprite(list, t, *s, box, tint);
    else
      list.rect(t, box, tint);
  };
  if (type == ImageType::Simple || fillAmount >= 1) {
    drawWhole();
    return;
  }
  if (fillAmount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // The amount is above 0 here, so there is exactly one box, with p[0] its lower-left and p[2]
    // its upper-right corner. Clipping the whole drawing keeps the sprite at full size instead of
    // squeezing it into the visible part.
    auto polys = fillPolygons(fillMethod, fillOrigin, fillAmount, fillClockwise);
    const auto& p = polys.front();
    list.pushClip(t, {box.x + p[0].x * box.width, box.y + p[0].y * box.height, (p[2].x - p[0].x) * box.width,
                      (p[2].y - p[0].y) * box.height});
    drawWhole();
    list.popClip();
    return;
  }
  // Polygons bypass drawSprite, so the sprite's own colour has to be multiplied in here.
  Color fill = s ? multiply(s->color, tint) : tint;
  std::vector<std::vector<Vec2>> polys;
  if (s && s->shape == SpriteShape::Circle && fillMethod == FillMethod::Radial360) {
    polys = ellipsePie(box, fillOrigin, fillAmount, fillClockwise);
  } else {
    polys = fillPolygons(fillMethod, fillOrigin, fillAmount, fillClockwise);
    for (auto& poly : polys)
      for (auto& v : poly) v = {box.x + v.x * box.width, box.y + v.y * box.height};
  }
  for (auto& poly : polys) list.polygon(t, std::move(poly), fill);
}

void Image::visit(FieldVisitor& v) {
  Graphic::visit(v);
  field(v, "sprite", sprite);
  field(v, "imageType", type);  // "type" names the component in templates
  field(v, "fillMethod", fillMethod);
  field(v, "fillOrigin", fillOrigin);
  field(v, "fillAmount", fillAmount);
  field(v, "fillClockwise", fillClockwise);
  field(v, "preserveAspect", preserveAspect);
}

}  // namespace engine
