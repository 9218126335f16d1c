#pragma once
// Turns the shape commands of a draw list into screen-space triangles with per-vertex colours,
// the one primitive every back-end can draw (SDL_RenderGeometry on the software renderer).
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Vertex {
  Vec2 position;
  Color color;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// The closed outline of a Rect, RoundedRect, Ellipse, Capsule or Polygon command in its local
// space, counter-clockwise; curves get enough segments for their on-screen size.
std::vector<Vec2> shapePath(const DrawCommand& c);
// Appends a shape or line strip command's triangles (text and clip commands add nothing).
// `feather` > 0 anti-aliases: every edge gets a fringe that far wide (screen units, about one
// pixel) fading to transparent, and strokes thinner than it fade instead of vanishing.
void tessellate(const DrawCommand& c, Mesh& out, float feather = 0);
// Ear clipping of a simple polygon (either winding); degenerate input adds nothing.
void fillPolygon(std::span<const Vec2> points, Color color, Mesh& out);
// A stroke centred on the path with mitred joins (limited to twice the width); with `feather`,
// both sides fade out over that width.
void strokePath(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors,
                bool closed, Mesh& out, float feather = 0);
// The fringe outside a closed counter-clockwise outline: from `color` on the outline to
// transparent `feather` further out.
void featherOutline(std::span<const Vec2> points, Color color, float feather, Mesh& out);

}  // namespace engine
