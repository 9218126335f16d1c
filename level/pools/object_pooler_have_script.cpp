/*
 * Pools units by their active state and hands them out as Unit pointers. Both InitializeUnit and
 * GetUnitPooledObject create through MakeUnit, which returns null after logging when the template
 * fails to load or carries no Unit.
 */
#include "level/pools/object_pooler_have_script.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

VG_REGISTER_COMPONENT(ObjectPoolerHaveScript);

void ObjectPoolerHaveScript::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "Parent", Parent);
  field(v, "unitPooledObject", unitPooledObject);
  field(v, "PoolLength", PoolLength);
}

void ObjectPoolerHaveScript::InitializeUnit(int length) {
  PooledUnit.clear();
  // Stops at the first failure, since the same template would fail again: a length of 150 then
  // logs one error, not 150.
  for (int i = 0; i < length; ++i)
    if (!MakeUnit()) return;
}

Unit* ObjectPoolerHaveScript::MakeUnit() {
  std::string error;
  auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(unitPooledObject.key, &error);
  Unit* unit = nullptr;
  if (t) {
    auto obj = engine::instantiate(*t);
    unit = obj->getComponent<Unit>();
    if (!unit) {
      engine::log::error("unit pool \"{}\": template \"{}\" has no Unit", gameObject().name(), unitPooledObject.key);
      // The copy already exists in the scene, so it is destroyed here or it would stay behind
      // outside the pool.
      engine::destroyImmediate(*obj);
      return nullptr;
    }
  } else {
    engine::log::error("unit pool \"{}\": template \"{}\": {}", gameObject().name(), unitPooledObject.key, error);
    return nullptr;
  }
  unit->gameObject().setActive(false);
  PooledUnit.emplace_back(unit);
  engine::GameObject& parent = Parent ? *Parent : gameObject();
  unit->transform().setParent(&parent.transform(), true);
  return unit;
}

Unit* ObjectPoolerHaveScript::GetUnitPooledObject() {
  // Handles of destroyed units are dropped first because the loop below dereferences each entry.
  std::erase_if(PooledUnit, [](const engine::Ref<Unit>& u) { return !u; });
  for (auto& u : PooledUnit)
    if (!u->gameObject().activeInHierarchy()) return u.get();
  return MakeUnit();
}
