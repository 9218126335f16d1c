#pragma once
// On a particle's tagged trigger child: the particle it belongs to, so that water meeting the
// trigger can harden that particle too.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class ChildUnit : public engine::Component {
  VG_COMPONENT(ChildUnit)
 public:
  engine::Ref<Unit> myUnit;

  void visit(engine::FieldVisitor& v) override { engine::field(v, "myUnit", myUnit); }
};
