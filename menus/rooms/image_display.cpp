/*
 * Fills an image over time in three steps: Initialize finds and empties the images, Play restarts
 * the clock, and each update moves the fill until it is full.
 */
#include "menus/rooms/image_display.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

VG_REGISTER_COMPONENT(ImageDisplay);

void ImageDisplay::visit(engine::FieldVisitor& v) { engine::field(v, "duration", duration); }

void ImageDisplay::Initialize() {
  _image = gameObject().getComponent<engine::Image>();
  _imageChild = nullptr;
  if (transform().childCount() > 0)
    if (auto* child = transform().child(0).gameObject().getComponent<engine::Image>()) {
      _imageChild = child;
      child->setFillAmount(0);
    }
  if (_image) _image->setFillAmount(0);
}

void ImageDisplay::Play() {
  playing_ = true;
  elapsed_ = 0;
}

void ImageDisplay::update() {
  if (!playing_) return;
  elapsed_ += engine::Engine::current().deltaTime();
  if (elapsed_ < duration) {
    // With a duration of 2, half a second gives 0.25. A duration of 0 never gets here, so nothing
    // divides by zero.
    if (_image) _image->setFillAmount(elapsed_ / duration);
    return;
  }
  elapsed_ = duration;
  if (_image) _image->setFillAmount(1);
  if (_imageChild) _imageChild->setFillAmount(1);
  playing_ = false;
}
