#pragma once
// Laying out rich text in a box: spans from the markup parser broken into lines (at spaces, and
// between any two wide characters, so Chinese wraps without spaces), aligned, with every run of
// one style placed. Units are the caller's (pixels for UI labels, world units for world labels).
//
// Layout space has its origin at the box's top-left corner, x right and y up, so the box spans
// y from -height to 0; each run's position is its top-left, the form DrawList::text takes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_metrics.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float size = 36;          // em size
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wrap = true;         // break lines at the box width (when the width is above 0)
  bool richText = true;
  bool bold = false;
  float lineSpacing = 0;    // extra space between lines, in em
};

struct TextRun {
  std::string text;
  Vec2 topLeft;
  float size = 0;
  float width = 0;
  Color color;
  bool bold = false;
};

struct TextLayout {
  std::vector<TextRun> runs;
  Vec2 size;            // width of the widest line, height of all lines
  int lineCount = 0;
  std::vector<float> lineWidths;
};

// `box` width <= 0: no wrapping, and the widest line is the width that alignment works in;
// height <= 0: the content's height.
TextLayout layoutText(std::string_view markup, const TextStyle& style, Vec2 box, FontMetrics& font);

// Adds the runs of a layout, with the box's top-left corner at `topLeft` in the transform's
// local space; `tint` multiplies every run's colour (a label's alpha).
void drawTextLayout(DrawList& list, const Affine2& transform, Vec2 topLeft, const TextLayout& layout,
                    Color tint = Color::white());

}  // namespace engine

VG_ENUM_NAMES(engine::TextAlignment,
              {"TopLeft", 0}, {"Top", 1}, {"TopRight", 2}, {"Left", 3}, {"Center", 4}, {"Right", 5},
              {"BottomLeft", 6}, {"Bottom", 7}, {"BottomRight", 8});
