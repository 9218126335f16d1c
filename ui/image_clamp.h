#pragma once
// Scrolls the picture of a raw image on the same object endlessly, `speed` texture widths or
// heights per second of game time, for moving backgrounds.
#include "engine/core/registry.h"
#include "engine/ui/raw_image.h"

class ImageClamp : public engine::Component {
  VG_COMPONENT(ImageClamp)
 public:
  enum class EDirection : int { Left = 0, Right = 1, Up = 2, Down = 3 };
  EDirection eDirection = EDirection::Right;
  float speed = 0;

  void awake() override;
  void update() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::RawImage> _image;
};

VG_ENUM_NAMES(ImageClamp::EDirection, {"Left", 0}, {"Right", 1}, {"Up", 2}, {"Down", 3});
