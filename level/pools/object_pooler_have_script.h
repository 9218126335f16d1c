#pragma once
// A pool of liquid units of one template, by the rules of ObjectPooler.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "level/liquids/unit.h"

class ObjectPoolerHaveScript : public engine::Component {
  VG_COMPONENT(ObjectPoolerHaveScript)
 public:
  engine::Ref<engine::GameObject> Parent;
  // Catalogue key of a template carrying a Unit; a unit pool needs one.
  engine::AssetKey unitPooledObject = engine::templateKey();
  std::vector<engine::Ref<Unit>> PooledUnit;
  int PoolLength = 10;

  void visit(engine::FieldVisitor& v) override;

  // A fresh list of `length` new inactive units; none without a usable template (logged).
  void InitializeUnit(int length);
  // The first inactive unit in list order; a new one when all are active; null without a template.
  Unit* GetUnitPooledObject();

 private:
  Unit* MakeUnit();
};
