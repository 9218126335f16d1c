#pragma once
// An arrow of an arrow trap: gone at the first character it meets. The character's own contact
// rule (tag "Trap_Other") does the killing.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class ArrowTrapArrow : public engine::Component {
  VG_COMPONENT(ArrowTrapArrow)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
