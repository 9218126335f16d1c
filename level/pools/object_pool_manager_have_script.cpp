/*
 * Builds one pool of stone units at wake-up and keeps it across scene loads. The first instance
 * claims Instance; ClearAllPool later returns units by switching off the children of each listed
 * pool.
 */
#include "level/pools/object_pool_manager_have_script.h"

#include "engine/core/engine.h"

VG_REGISTER_COMPONENT(ObjectPoolManagerHaveScript);

void ObjectPoolManagerHaveScript::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "stonePooler", stonePooler);
  field(v, "stonePrefab", stonePrefab);
}

void ObjectPoolManagerHaveScript::awake() {
  if (!Instance.takeFirst(*this)) {
    engine::destroyImmediate(gameObject());
    return;
  }
  if (!stonePooler) {
    go = engine::GameObject::create("stonePooler", transform());
    auto& pool = go->addComponent<ObjectPoolerHaveScript>();
    // The template key must be set before InitializeUnit, which loads it for each unit.
    pool.unitPooledObject = stonePrefab;
    pool.InitializeUnit(kStoneLength);
    stonePooler = &pool;
    AllPool.push_back(stonePooler);
  }
  engine::dontDestroyOnLoad(gameObject());
}

void ObjectPoolManagerHaveScript::ClearAllPool() {
  for (auto& pool : AllPool) {
    if (!pool) continue;
    engine::Transform& t = pool->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) t.child(i).gameObject().setActive(false);
  }
}
