#pragma once
// A spinning blade: kills a living hero without holy water who enters it, unless the level is won.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class Saw : public engine::Component {
  VG_COMPONENT(Saw)
 public:
  // The blade turns 10 x RotationSpeed degrees a second.
  float RotationSpeed = 30;

  void visit(engine::FieldVisitor& v) override;
  void update() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
