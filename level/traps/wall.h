#pragma once
// A trigger that stops flying trap objects: arrows (which leave portal transit) and trap arrows.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class Wall : public engine::Component {
  VG_COMPONENT(Wall)
 public:
  void onTriggerEnter2D(engine::Collider2D& other) override;
};
