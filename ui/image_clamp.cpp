/*
 * Moves the image's UV rectangle a little on each update, so the picture slides while the object
 * stays in place.
 */
#include "ui/image_clamp.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

VG_REGISTER_COMPONENT(ImageClamp);

void ImageClamp::awake() { _image = engine::Ref<engine::RawImage>(gameObject().getComponent<engine::RawImage>()); }

void ImageClamp::update() {
  auto* image = _image.get();
  if (!image) return;
  const float d = engine::Time::deltaTime() * speed;
  engine::Rect r = image->getUvRect();
  // Shifting the UV window right makes the picture slide left, hence the signs; speed 0.5 over 0.1
  // s shifts by 0.05.
  switch (eDirection) {
    case EDirection::Left: r.x += d; break;
    case EDirection::Right: r.x -= d; break;
    case EDirection::Up: r.y -= d; break;
    case EDirection::Down: r.y += d; break;
  }
  image->setUvRect(r);
}

void ImageClamp::visit(engine::FieldVisitor& v) {
  engine::field(v, "eDirection", eDirection);
  engine::field(v, "speed", speed);
}
