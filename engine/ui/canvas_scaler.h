#pragma once
// How a root canvas scales to the screen: a constant factor, or by a reference resolution, so a
// layout authored for 720 x 1280 portrait fills any screen. With a reference resolution the
// factor blends the width and height ratios in log space by matchWidthOrHeight (0: follow the
// width, 1: follow the height), so a screen twice as wide and half as tall gives 1 at 0.5.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  VG_COMPONENT(CanvasScaler)
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0.5f;

  float factorFor(Vec2 screenPixels) const;
  void visit(FieldVisitor& v) override;
};

}  // namespace engine

VG_ENUM_NAMES(engine::CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});
