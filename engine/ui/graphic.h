#pragma once
// Base of everything a canvas draws (image, raw image, label): a colour, whether the pointer can
// hit it, and a tint that selectables fade over the colour (press, hover, disabled) without
// touching the authored colour.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Takes pointer hits (and so blocks what lies below).
  bool raycastTarget = true;

  const Color& getColor() const { return color; }
  void setColor(Color c) { color = c; }
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // The tint multiplied over the colour; fades over `duration` seconds of unscaled time.
  Color tint() const { return tint_; }
  void crossFadeColor(Color target, float duration);
  // The colour drawn: colour times tint.
  Color drawColor() const;

  // Whether a point in local space hits the graphic (its rectangle by default).
  virtual bool hitTest(Vec2 local) const;
  // Adds the graphic's commands; `toScreen` maps its local space to screen pixels and `alpha`
  // carries the canvas groups' fade.
  virtual void draw(DrawList& list, const Affine2& toScreen, float alpha) = 0;

  void visit(FieldVisitor& v) override;
  void update() override;

 private:
  Color tint_ = Color::white(), fadeFrom_ = Color::white(), fadeTo_ = Color::white();
  float fadeTime_ = 0, fadeDuration_ = 0;
};

// Component-wise product.
inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
