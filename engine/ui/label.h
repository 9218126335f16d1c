#pragma once
// A UI text label: rich text (<color=#RRGGBB>, <b>, <size=N> ...; bad markup shows as typed)
// laid out in the rectangle by the render layer's text layout, Latin and Chinese alike. The
// layout is kept until the text, style or size changes.
#include <optional>
#include <string>

#include "engine/core/registry.h"
#include "engine/render/font_metrics.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Label : public Graphic {
  VG_COMPONENT(Label)
 public:
  Label() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool richText = true;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 0;

  // The text laid out in the current rectangle.
  const TextLayout& layout();
  // Width and height the text needs without wrapping.
  Vec2 preferredSize();

  // Metrics every label measures with; the shared TrueType font unless a test sets another.
  static FontMetrics& font();
  static void setFont(FontMetrics* metrics);

  void draw(DrawList& list, const Affine2& toScreen, float alpha) override;
  void visit(FieldVisitor& v) override;

 private:
  TextStyle style() const;
  std::string text_;
  struct Cache {
    std::string text;
    TextStyle style;
    Vec2 box;
    TextLayout layout;
  };
  std::optional<Cache> cache_;
};

}  // namespace engine
