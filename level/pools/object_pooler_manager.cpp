#include "level/pools/object_pooler_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

VG_REGISTER_COMPONENT(ObjectPoolerManager);

void ObjectPoolerManager::visit(engine::FieldVisitor& v) {
  Singleton<ObjectPoolerManager>::visit(v);
  using engine::field;
  field(v, "effectWaterFirePooler", effectWaterFirePooler);
  field(v, "effectDestroyPooler", effectDestroyPooler);
  field(v, "arrowPooler", arrowPooler);
  field(v, "effectWaterFirePrefab", effectWaterFirePrefab);
  field(v, "effectDestroyPrefab", effectDestroyPrefab);
  field(v, "arrowPrefab", arrowPrefab);
}

void ObjectPoolerManager::awake() {
  if (dontDestroy) {
    // A later copy removes itself; the first one keeps its pools across scene loads.
    if (!CheckInstance()) return;
    engine::dontDestroyOnLoad(gameObject());
  } else if (Instance() != this) {
    return;
  } else {
    // Unmarked, the manager lives with its scene; its callers still get pools rather than an
    // empty field, and the log says why they do not survive the next scene load.
    engine::log::warn("ObjectPoolerManager on \"{}\" is not marked dontDestroy: its pools end with the scene",
                         gameObject().name());
  }
  MakePools();
}

void ObjectPoolerManager::MakePools() {
  MakePool(effectWaterFirePooler, "effectWaterFirePooler", effectWaterFirePrefab, kEffectWaterFireLength);
  MakePool(effectDestroyPooler, "effectDestroyPooler", effectDestroyPrefab, kEffectDestroyLength);
  MakePool(arrowPooler, "arrowPooler", arrowPrefab, kArrowLength);
}

void ObjectPoolerManager::MakePool(engine::Ref<ObjectPooler>& pool, const char* name, const engine::AssetKey& prefab,
                                   int length) {
  if (pool) return;
  go = engine::GameObject::create(name, transform());
  auto& pooler = go->addComponent<ObjectPooler>();
  pooler.PooledObject = prefab;
  pooler.Initialize(length);
  pool = &pooler;
  AllPool.push_back(pool);
}

void ObjectPoolerManager::ClearAllPool() {
  for (auto& pool : AllPool) {
    if (!pool) continue;
    engine::Transform& t = pool->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) t.child(i).gameObject().setActive(false);
  }
}

engine::GameObject* ObjectPoolerManager::ShowPooled(const engine::Ref<ObjectPooler>& pool, engine::Vec3 position) {
  if (!pool) return nullptr;
  engine::GameObject& obj = pool->GetPooledObject();
  obj.transform().setPosition(position);
  obj.setActive(true);
  return &obj;
}
