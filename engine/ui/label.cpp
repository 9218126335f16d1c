/*
 * Lays out a label's text in its rectangle and draws it tinted. draw() calls layout(), which
 * builds a style from the public fields and reuses cache_ while text, box and style all match.
 * Those fields are plain members, so a change is noticed by comparison on the next call.
 */
#include "engine/ui/label.h"

#include "engine/render/sdl/ttf_font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VG_REGISTER_COMPONENT(Label);

namespace {
FontMetrics* g_font = nullptr;
bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.color == b.color && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.richText == b.richText && a.bold == b.bold && a.lineSpacing == b.lineSpacing;
}
}  // namespace

FontMetrics& Label::font() { return g_font ? *g_font : TtfFont::shared(); }
void Label::setFont(FontMetrics* metrics) { g_font = metrics; }

TextStyle Label::style() const {
  TextStyle s;
  s.size = fontSize;
  s.color = Color::white();  // tinted when drawn, so a colour fade does not lay out again
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  s.bold = bold;
  s.lineSpacing = lineSpacing;
  return s;
}

// The result refers into cache_, so a later call that lays out again replaces what it points to.
const TextLayout& Label::layout() {
  auto* r = rectTransform();
  Vec2 box = r ? r->size() : Vec2{};
  TextStyle s = style();
  if (!cache_ || cache_->text != text_ || cache_->box != box || !sameStyle(cache_->style, s))
    cache_ = Cache{text_, s, box, layoutText(text_, s, box, font())};
  return cache_->layout;
}

// Measured afresh on each call, leaving cache_ alone, since wrapping is off and the box is zero
// here.
Vec2 Label::preferredSize() {
  TextStyle s = style();
  s.wrap = false;
  return layoutText(text_, s, {0, 0}, font()).size;
}

void Label::draw(DrawList& list, const Affine2& t, float alpha) {
  auto* r = rectTransform();
  if (!r || text_.empty()) return;
  Rect rc = r->rect();
  Color tint = drawColor();
  tint.a *= alpha;
  // Local y grows upwards, so (xMin, yMax) is the rectangle's top-left corner.
  drawTextLayout(list, t, {rc.xMin(), rc.yMax()}, layout(), tint);
}

void Label::visit(FieldVisitor& v) {
  Graphic::visit(v);
  field(v, "text", text_);
  field(v, "fontSize", fontSize);
  field(v, "alignment", alignment);
  field(v, "richText", richText);
  field(v, "wrap", wrap);
  field(v, "bold", bold);
  field(v, "lineSpacing", lineSpacing);
}

}  // namespace engine
