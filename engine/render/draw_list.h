#pragma once
// One frame's drawing as plain values, in screen space: logical pixels of the content area,
// origin at the bottom-left corner, y up (the space of pointer positions and of
// Camera::worldToScreenPoint). Each command carries the transform from its own local space to
// the screen, so world renderers submit world geometry under the camera's view transform and UI
// canvases submit rect-local geometry under their rect's transform.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

enum class DrawKind { Rect, RoundedRect, Ellipse, Capsule, Polygon, LineStrip, Text, PushClip, PopClip, Bitmap };

struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  Affine2 transform;             // local -> screen
  Rect rect;                     // Rect, RoundedRect, Ellipse, Capsule: the box in local units
  float radius = 0;              // RoundedRect corner radius in local units
  bool filled = true;
  Color fill;                    // fill colour; the colour of a text run
  float outlineWidth = 0;        // local units, centred on the edge; 0 draws no outline
  Color outline;
  std::vector<Vec2> points;      // Polygon corners, LineStrip points (local)
  std::vector<float> widths;     // LineStrip: width at each point (local units)
  std::vector<Color> colors;     // LineStrip: colour at each point
  bool closed = false;           // LineStrip joins its last point to the first
  std::string text;              // Text: UTF-8 without markup
  float textSize = 0;            // Text: em size in local units; local origin is the run's top-left
  bool bold = false;
  Rect clip;                     // PushClip: the resulting clip rectangle in screen space
  float soft = 0;                // shapes: the edge fades over this fraction of the smaller half-size
  std::string image;             // Bitmap: the picture's file (an SVG), drawn stretched into `rect`
  bool flipX = false, flipY = false;  // Bitmap: mirrored inside `rect`
};

class DrawList {
 public:
  DrawList() = default;
  DrawList(int width, int height, Color clearColor = Color::black())
      : width_(width), height_(height), clearColor_(clearColor) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Color clearColor() const { return clearColor_; }
  void reset(int width, int height, Color clearColor);

  void rect(const Affine2& t, Rect r, Color fill);
  void rectOutline(const Affine2& t, Rect r, Color outline, float width);
  void roundedRect(const Affine2& t, Rect r, float radius, Color fill);
  void ellipse(const Affine2& t, Rect r, Color fill);
  void circle(const Affine2& t, Vec2 centre, float radius, Color fill) {
    ellipse(t, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, fill);
  }
  void capsule(const Affine2& t, Rect r, Color fill);
  void polygon(const Affine2& t, std::vector<Vec2> corners, Color fill);
  // Any shape command with full control of fill and outline.
  void shape(DrawCommand c);
  // Per-point widths and colours; `widths`/`colors` of one element apply to every point.
  void lineStrip(const Affine2& t, std::vector<Vec2> points, std::vector<float> widths, std::vector<Color> colors,
                 bool closed = false);
  void text(const Affine2& t, Vec2 topLeft, std::string_view utf8, float size, Color color, bool bold = false);
  // A picture file (an SVG) stretched into `r`, tinted (colours multiplied).
  void image(const Affine2& t, Rect r, std::string file, Color tint = Color::white(), bool flipX = false,
             bool flipY = false);
  // Clips later commands to `r` (local) intersected with the current clip, until popClip.
  void pushClip(const Affine2& t, Rect r);
  void popClip();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  // The current clip in screen space (the whole screen when none is pushed).
  Rect currentClip() const;

 private:
  int width_ = 0, height_ = 0;
  Color clearColor_ = Color::black();
  std::vector<DrawCommand> commands_;
  std::vector<Rect> clips_;
};

// Screen-space axis-aligned bounds of a local rectangle under a transform.
Rect transformedBounds(const Affine2& t, Rect r);
// The uniform scale a transform applies to lengths (square root of its area scale).
float lengthScale(const Affine2& t);

}  // namespace engine
