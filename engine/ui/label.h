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
  render::TextAlignment alignment = render::TextAlignment::TopLeft;
  bool richText = true;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 0;

  // The text laid out in the current rectangle.
  const render::TextLayout& layout();
  // Width and height the text needs without wrapping.
  Vec2 preferredSize();

  // Metrics every label measures with; the shared TrueType font unless a test sets another.
  static render::FontMetrics& font();
  static void setFont(render::FontMetrics* metrics);

  void draw(render::DrawList& list, const Affine2& toScreen, float alpha) override;
  void visit(FieldVisitor& v) override;

 private:
  render::TextStyle style() const;
  std::string text_;
  struct Cache {
    std::string text;
    render::TextStyle style;
    Vec2 box;
    render::TextLayout layout;
  };
  std::optional<Cache> cache_;
};

}  // namespace engine
