#pragma once
// Zoomer: pops its object in from zero scale whenever it is switched on.
//
//   {"type": "Zoomer", "time": 0.35, "delay": 0}
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class Zoomer : public engine::Component {
  VG_COMPONENT(Zoomer)
 public:
  float time = 0.35f;
  float delay = 0;

  void visit(engine::FieldVisitor& v) override;
  void onEnable() override;
  // A pop cut short leaves the object at its full scale.
  void onDisable() override;

 private:
  engine::Vec3 _cachedScale{1, 1, 1};
};
