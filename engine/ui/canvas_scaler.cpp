/*
 * Computes how many screen pixels one canvas unit takes, with 1 as the fallback for sizes or
 * constant factors that are not positive.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

VG_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::factorFor(Vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  // A 1440 x 1280 screen against 720 x 1280 gives w = 1 and h = 0; at 0.5 the factor is 2^0.5,
  // about 1.41.
  return std::exp2(w + (h - w) * clamp01(matchWidthOrHeight));
}

void CanvasScaler::visit(FieldVisitor& v) {
  field(v, "scaleMode", scaleMode);
  field(v, "scaleFactor", scaleFactor);
  field(v, "referenceResolution", referenceResolution);
  field(v, "matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
