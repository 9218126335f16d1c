#pragma once
// The beat of the current milestone's marker on an event's progress bar: while enabled, the
// marker swells and shrinks around its own size on the game clock; disabled, it rests at that
// size. The event popup enables it on exactly one marker.
//
// Authored fields: "amplitude" (0.15 of the size), "period" (0.8 s).
#include "engine/core/math.h"
#include "engine/core/registry.h"

class MilestonePulse : public engine::Component {
  VG_COMPONENT(MilestonePulse)
 public:
  float amplitude = 0.15f;
  float period = 0.8f;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void onDisable() override;
  void update() override;

 private:
  engine::Vec3 rest_{1, 1, 1};
  float phase_ = 0;
};
