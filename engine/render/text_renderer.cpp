/*
 * Lays out a label's text on demand and draws it centred on its object. Both bounds() and draw()
 * get their size from boxExtent(), which calls layout(), so whichever runs first after a change
 * refreshes the cache.
 */
#include "engine/render/text_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sdl/ttf_font.h"

namespace engine {

VG_REGISTER_COMPONENT(TextRenderer);

TextStyle TextRenderer::style() const {
  TextStyle s;
  s.size = fontSize;
  s.color = Color::white();  // the renderer's colour is applied as a tint when drawing
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  s.bold = bold;
  return s;
}

const TextLayout& TextRenderer::layout() const {
  TextStyle s = style();
  // Colour is not compared because style() fixes it to white. laidBox_ starts at (-1, -1), unlike
  // the default box of (0, 0), so a new label is laid out even when its text is empty.
  bool same = laidText_ == text && laidBox_ == boxSize && laidStyle_.size == s.size && laidStyle_.alignment == s.alignment &&
              laidStyle_.wrap == s.wrap && laidStyle_.richText == s.richText && laidStyle_.bold == s.bold;
  if (!same) {
    layout_ = layoutText(text, s, boxSize, TtfFont::shared());
    laidText_ = text;
    laidStyle_ = s;
    laidBox_ = boxSize;
  }
  return layout_;
}

Vec2 TextRenderer::boxExtent() const {
  const TextLayout& l = layout();
  // Each axis falls back on its own: a box of (5, 0) around text measuring 4 by 2 gives 5 by 2.
  return {boxSize.x > 0 ? boxSize.x : l.size.x, boxSize.y > 0 ? boxSize.y : l.size.y};
}

Bounds TextRenderer::bounds() const {
  Vec2 e = boxExtent();
  return boundsOf(transform().worldMatrix(), {-e.x / 2, -e.y / 2, e.x, e.y});
}

void TextRenderer::draw(DrawList& list, const Affine2& view) {
  Color tint = multiply(color, this->tint());
  if (tint.a <= 0 || text.empty()) return;
  Vec2 e = boxExtent();
  drawTextLayout(list, view * transform().worldMatrix(), {-e.x / 2, e.y / 2}, layout(), tint);
}

void TextRenderer::visit(FieldVisitor& v) {
  Renderer::visit(v);
  field(v, "text", text);
  field(v, "fontSize", fontSize);
  field(v, "color", color);
  field(v, "alignment", alignment);
  field(v, "boxSize", boxSize);
  field(v, "richText", richText);
  field(v, "wrap", wrap);
  field(v, "bold", bold);
}

}  // namespace engine
