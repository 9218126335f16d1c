#pragma once
// The fill reveal of a wall or floor piece: its image fills from empty to full over `duration`
// seconds; the first child's image (a border, a pattern) stays empty until the last frame and then
// jumps to full with it.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"

class ImageDisplay : public engine::Component {
  VG_COMPONENT(ImageDisplay)
 public:
  float duration = 2.f;

  void visit(engine::FieldVisitor& v) override;
  void update() override;

  void Initialize();
  void Play();
  bool Playing() const { return playing_; }

 private:
  engine::Ref<engine::Image> _image, _imageChild;
  bool playing_ = false;
  float elapsed_ = 0;
};
