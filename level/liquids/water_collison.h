#pragma once
// Water: harms nobody. Meeting icy water both turn to ice stone, meeting lava both turn to stone,
// and touching a hardened stone it takes that stone's kind. It keeps hardening what it meets
// after it has hardened itself.
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class WaterCollison : public Unit {
  VG_COMPONENT(WaterCollison)
 public:
  // This particle has asked for its one vibration.
  bool _flagVibrate = false;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionExit2D(const engine::Collision2D& c) override;
};
