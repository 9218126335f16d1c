#pragma once
// The trigger on a pin's leading end: running into another pin sends the pin back to its start.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class StickBarrier;

class HeadStick : public engine::Component {
  VG_COMPONENT(HeadStick)
 public:
  engine::Ref<StickBarrier> stickBarrier;

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
