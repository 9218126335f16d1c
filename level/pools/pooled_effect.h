#pragma once
// A pooled effect's own way back to its pool: switched on, it plays its particles (when it has
// them) and switches itself off `lifetime` seconds later.
#include "engine/core/component.h"
#include "engine/core/registry.h"

class PooledEffect : public engine::Component {
  VG_COMPONENT(PooledEffect)
 public:
  float lifetime = 1;

  void visit(engine::FieldVisitor& v) override { engine::field(v, "lifetime", lifetime); }
  void onEnable() override;
  void onDisable() override;
};
