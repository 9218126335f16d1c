/*
 * Keeps a list of reusable scene objects and lends out whichever is inactive. Initialize fills the
 * list through MakeObject, and GetPooledObject falls back on the same method when nothing is free,
 * so the pool grows and does not shrink by itself. No separate record of loans exists: the active
 * state alone decides.
 */
#include "level/pools/object_pooler.h"

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/template.h"

VG_REGISTER_COMPONENT(ObjectPooler);

void ObjectPooler::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "Parent", Parent);
  field(v, "PooledObject", PooledObject);
  field(v, "PoolLength", PoolLength);
  field(v, "componentsToAdd", componentsToAdd);
}

void ObjectPooler::Initialize(int length) {
  PooledObjects.clear();
  for (int i = 0; i < length; ++i) MakeObject();
}

void ObjectPooler::Initialize(int length, std::vector<std::string> components) {
  // Stored before the objects are made, because MakeObject reads this list for each one.
  componentsToAdd = std::move(components);
  Initialize(length);
}

engine::GameObject& ObjectPooler::MakeObject() {
  engine::Ref<engine::GameObject> obj;
  if (!PooledObject.empty()) {
    std::string error;
    if (auto t = engine::Engine::current().assets().loadKeyNow<engine::Template>(PooledObject.key, &error))
      obj = engine::instantiate(*t);
    else
      engine::log::error("pool \"{}\": template \"{}\": {}", gameObject().name(), PooledObject.key, error);
  }
  // Without a usable template the pool still hands out objects, so its callers never fail.
  if (!obj) obj = engine::GameObject::create(gameObject().name() + " PooledObject");
  // Switched off before it joins the list and gets its extra components, so it counts as free from
  // the start.
  obj->setActive(false);
  PooledObjects.push_back(obj);
  for (const auto& type : componentsToAdd) {
    if (auto c = engine::ComponentRegistry::global().create(type))
      obj->addComponent(std::move(c));
    else
      engine::log::error("pool \"{}\": no component type \"{}\"", gameObject().name(), type);
  }
  engine::GameObject& parent = Parent ? *Parent : gameObject();
  obj->transform().setParent(&parent.transform(), true);
  return *obj;
}

engine::GameObject& ObjectPooler::GetPooledObject() {
  // Objects destroyed by someone else leave empty handles; they are no longer in the pool.
  std::erase_if(PooledObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  // Two calls without activating the first result return the same object. With three pooled
  // objects, two of them active, the third is returned; with all three active, a fourth is made.
  for (auto& o : PooledObjects)
    if (!o->activeInHierarchy()) return *o;
  return MakeObject();
}

void ObjectPooler::DisableAllObject() {
  // Empty handles are tested here because only GetPooledObject removes them from the list.
  for (auto& o : PooledObjects)
    if (o && o->activeInHierarchy()) o->setActive(false);
}

bool ObjectPooler::CheckPoolerObjectActive() const {
  for (auto& o : PooledObjects)
    if (o && o->activeInHierarchy()) return true;
  return false;
}
