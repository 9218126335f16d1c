#pragma once
// A pool of scene objects of one template: objects are made inactive up front, handed out while
// inactive and grown when every one is in use. Returning an object is deactivating it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"

class ObjectPooler : public engine::Component {
  VG_COMPONENT(ObjectPooler)
 public:
  // Where new objects go; the pool's own object when empty.
  engine::Ref<engine::GameObject> Parent;
  // Catalogue key of the pooled template; empty makes bare objects named "<pool> PooledObject".
  engine::AssetKey PooledObject = engine::templateKey();
  std::vector<engine::Ref<engine::GameObject>> PooledObjects;
  // Set when the pool is made; nothing reads it.
  int PoolLength = 10;
  // Registered component types added to every new object.
  std::vector<std::string> componentsToAdd;

  void visit(engine::FieldVisitor& v) override;

  // A fresh list of `length` new inactive objects.
  void Initialize(int length);
  void Initialize(int length, std::vector<std::string> components);
  // The first inactive object in list order; a new one when all are active. The caller places and
  // activates it.
  engine::GameObject& GetPooledObject();
  void DisableAllObject();
  bool CheckPoolerObjectActive() const;

 private:
  engine::GameObject& MakeObject();
};
