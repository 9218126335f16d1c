/*
 * Records a frame's drawing as a list of commands in call order and keeps a stack of clip
 * rectangles beside it. The drawing methods fill in a DrawCommand and append it, leaving the
 * fields they do not use at their defaults. Clips are worked out in screen space as they are
 * pushed, and both push and pop commands carry the clip that then applies.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

// All four corners are transformed because under rotation any of them can be the outermost: a unit
// square turned by 45 degrees has bounds about 1.41 wide and high.
Rect transformedBounds(const Affine2& t, Rect r) {
  Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : c) {
    Vec3 q = t.apply(Vec3(p));
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The determinant is negative when the transform mirrors, hence fabs. Axis scales of 2 and 8 give
// sqrt(16) = 4.
float lengthScale(const Affine2& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

void DrawList::reset(int width, int height, Color clearColor) {
  width_ = width;
  height_ = height;
  clearColor_ = clearColor;
  commands_.clear();
  // Drops clips still pushed from the last frame, so they can't narrow the new one.
  clips_.clear();
}

void DrawList::shape(DrawCommand c) { commands_.push_back(std::move(c)); }

void DrawList::rect(const Affine2& t, Rect r, Color fill) {
  DrawCommand c;
  c.kind = DrawKind::Rect;
  c.transform = t;
  c.rect = r;
  c.fill = fill;
  shape(std::move(c));
}

void DrawList::rectOutline(const Affine2& t, Rect r, Color outline, float width) {
  DrawCommand c;
  c.kind = DrawKind::Rect;
  c.transform = t;
  c.rect = r;
  c.filled = false;
  c.outline = outline;
  c.outlineWidth = width;
  shape(std::move(c));
}

void DrawList::roundedRect(const Affine2& t, Rect r, float radius, Color fill) {
  DrawCommand c;
  c.kind = DrawKind::RoundedRect;
  c.transform = t;
  c.rect = r;
  c.radius = radius;
  c.fill = fill;
  shape(std::move(c));
}

void DrawList::ellipse(const Affine2& t, Rect r, Color fill) {
  DrawCommand c;
  c.kind = DrawKind::Ellipse;
  c.transform = t;
  c.rect = r;
  c.fill = fill;
  shape(std::move(c));
}

void DrawList::capsule(const Affine2& t, Rect r, Color fill) {
  DrawCommand c;
  c.kind = DrawKind::Capsule;
  c.transform = t;
  c.rect = r;
  c.fill = fill;
  shape(std::move(c));
}

void DrawList::polygon(const Affine2& t, std::vector<Vec2> corners, Color fill) {
  DrawCommand c;
  c.kind = DrawKind::Polygon;
  c.transform = t;
  c.points = std::move(corners);
  c.fill = fill;
  shape(std::move(c));
}

void DrawList::lineStrip(const Affine2& t, std::vector<Vec2> points, std::vector<float> widths,
                         std::vector<Color> colors, bool closed) {
  DrawCommand c;
  c.kind = DrawKind::LineStrip;
  c.transform = t;
  c.points = std::move(points);
  c.widths = std::move(widths);
  c.colors = std::move(colors);
  c.closed = closed;
  shape(std::move(c));
}

void DrawList::text(const Affine2& t, Vec2 topLeft, std::string_view utf8, float size, Color color, bool bold) {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.transform = t;
  // The box carries only the position, so its size is left at 0.
  c.rect = {topLeft.x, topLeft.y, 0, 0};
  c.text = std::string(utf8);
  c.textSize = size;
  c.fill = color;
  c.bold = bold;
  shape(std::move(c));
}

Rect DrawList::currentClip() const {
  return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back();
}

void DrawList::image(const Affine2& t, Rect r, std::string file, Color tint, bool flipX, bool flipY) {
  DrawCommand c;
  c.kind = DrawKind::Bitmap;
  c.transform = t;
  c.rect = r;
  c.image = std::move(file);
  c.fill = tint;
  c.flipX = flipX;
  c.flipY = flipY;
  commands_.push_back(std::move(c));
}

void DrawList::pushClip(const Affine2& t, Rect r) {
  // A rotated rectangle clips by its screen bounds, not its exact shape. On an 800 x 600 screen
  // with no other clip, one at (700, 500) of size 200 x 200 ends up 100 x 100.
  Rect a = currentClip(), b = transformedBounds(t, r);
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet would give a negative size; max turns that into an empty clip.
  Rect clip{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  clips_.push_back(clip);
  DrawCommand c;
  c.kind = DrawKind::PushClip;
  c.clip = clip;
  shape(std::move(c));
}

void DrawList::popClip() {
  if (clips_.empty()) return;  // unbalanced pops are ignored rather than corrupting the stack
  clips_.pop_back();
  DrawCommand c;
  c.kind = DrawKind::PopClip;
  // Read after the pop, so the command carries the clip to go back to, or the whole screen when
  // none is left.
  c.clip = currentClip();
  shape(std::move(c));
}

}  // namespace engine
