#pragma once
// A rich-text label in the world (titles, floating numbers): the markup of text_markup.h laid
// out in a box centred on the object, sizes in world units.
#include <string>

#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextRenderer : public Renderer {
  VG_COMPONENT(TextRenderer)
 public:
  std::string text;
  float fontSize = 1;                         // em size, world units
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::Center;
  Vec2 boxSize{0, 0};                         // world units; 0: fit the text (no wrapping)
  bool richText = true;
  bool wrap = true;
  bool bold = false;

  // The laid-out text (re-laid only when text or style change).
  const TextLayout& layout() const;
  Vec2 boxExtent() const;

  Bounds bounds() const override;
  void draw(DrawList& list, const Affine2& view) override;
  void visit(FieldVisitor& v) override;

 private:
  mutable TextLayout layout_;
  mutable std::string laidText_;
  mutable TextStyle laidStyle_;
  mutable Vec2 laidBox_{-1, -1};
  TextStyle style() const;
};

}  // namespace engine
