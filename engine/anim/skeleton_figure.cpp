#include "engine/anim/skeleton_figure.h"

#include <cmath>

#include "engine/render/sprite.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kLimbSwingDegrees = 25.f;

Color tinted(Color skin, Color tint, float shade) {
  return {clamp01(skin.r * tint.r * shade), clamp01(skin.g * tint.g * shade), clamp01(skin.b * tint.b * shade),
          clamp01(skin.a * tint.a)};
}

// A box with each corner scaled (a negative scale mirrors it), kept with a positive size.
Rect scaled(Rect b, float sx, float sy) {
  float x0 = b.x * sx, x1 = (b.x + b.width) * sx, y0 = b.y * sy, y1 = (b.y + b.height) * sy;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// A limb as a quad from `from`, `length` long, turned `degrees` from straight down.
std::vector<Vec2> limb(Vec2 from, float length, float width, float degrees) {
  Vec2 down = rotate({0, -length}, degrees);
  Vec2 side = rotate({width / 2, 0}, degrees);
  return {from - side, from + side, from + down + side, from + down - side};
}
}  // namespace

std::vector<FigureShape> skeletonFigure(const SkeletonPose& pose) {
  std::vector<FigureShape> shapes;
  if (!pose.valid || pose.color.a <= 0) return shapes;
  float phase = pose.tracks.empty() ? 0.f : pose.tracks.front().normalizedTime * kTwoPi;
  float w = pose.size.x, h = pose.size.y;
  float bob = 0.02f * h * std::sin(2 * phase);
  float swing = kLimbSwingDegrees * std::sin(phase);
  Color body = tinted(pose.skinColor, pose.color, 1.f);
  Color dark = tinted(pose.skinColor, pose.color, 0.7f);
  Color light = tinted(pose.skinColor, pose.color, 1.15f);

  Vec2 hip{0, 0.32f * h + bob}, shoulder{0.05f * w, 0.62f * h + bob};
  float limbWidth = 0.16f * w;
  shapes.push_back({FigureShape::Kind::Polygon, {}, limb(hip, 0.32f * h, limbWidth, swing), dark});
  shapes.push_back({FigureShape::Kind::Polygon, {}, limb(hip, 0.32f * h, limbWidth, -swing), dark});
  shapes.push_back({FigureShape::Kind::Capsule, {-0.22f * w, 0.28f * h + bob, 0.44f * w, 0.42f * h}, {}, body});
  shapes.push_back({FigureShape::Kind::Polygon, {}, limb(shoulder, 0.28f * h, limbWidth, 30.f - swing), dark});
  float r = 0.13f * h;
  Vec2 head{0, 0.84f * h + bob};
  shapes.push_back({FigureShape::Kind::Ellipse, {head.x - r, head.y - r, 2 * r, 2 * r}, {}, light});
  // The nose sits on the +x side; the facing below mirrors it.
  float n = 0.3f * r;
  shapes.push_back({FigureShape::Kind::Ellipse, {head.x + r - n, head.y - n, 2 * n, 2 * n}, {}, dark});

  for (auto& s : shapes) {
    for (auto& p : s.points) p = {p.x * pose.scaleX, p.y * pose.scaleY};
    s.rect = scaled(s.rect, pose.scaleX, pose.scaleY);
  }
  return shapes;
}

Rect figureBox(Vec2 size, float scaleX, float scaleY) {
  return scaled({-size.x / 2, 0, size.x, size.y}, scaleX, scaleY);
}

void drawSkeletonFigure(render::DrawList& list, const Affine2& toScreen, const SkeletonPose& pose, Color tint) {
  for (const FigureShape& s : skeletonFigure(pose)) {
    Color c = render::multiply(s.color, tint);
    if (c.a <= 0) continue;
    switch (s.kind) {
      case FigureShape::Kind::Ellipse: list.ellipse(toScreen, s.rect, c); break;
      case FigureShape::Kind::Capsule: list.capsule(toScreen, s.rect, c); break;
      case FigureShape::Kind::Polygon: list.polygon(toScreen, s.points, c); break;
    }
  }
}

}  // namespace engine
