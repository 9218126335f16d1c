#pragma once
// The pools of short-lived effects and arrows: "effectWaterFirePooler" (30), "effectDestroyPooler"
// (30) and "arrowPooler" (5). They are made with the manager and live as long as it does; marked
// `dontDestroy`, the manager and its pools survive scene loads. ClearAllPool returns every pooled
// object to its pool when a level is left.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "foundation/singleton.h"
#include "level/pools/object_pooler.h"

class ObjectPoolerManager : public Singleton<ObjectPoolerManager> {
  VG_COMPONENT(ObjectPoolerManager)
 public:
  static constexpr int kEffectWaterFireLength = 30;
  static constexpr int kEffectDestroyLength = 30;
  static constexpr int kArrowLength = 5;

  engine::Ref<ObjectPooler> effectWaterFirePooler;
  engine::Ref<ObjectPooler> effectDestroyPooler;
  engine::Ref<ObjectPooler> arrowPooler;
  // Catalogue keys of the pooled templates, in the order of the pools.
  engine::AssetKey effectWaterFirePrefab = engine::templateKey();
  engine::AssetKey effectDestroyPrefab = engine::templateKey();
  engine::AssetKey arrowPrefab = engine::templateKey();
  std::vector<engine::Ref<ObjectPooler>> AllPool;
  // The pool object made last.
  engine::Ref<engine::GameObject> go;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;

  void ClearAllPool();

  // An object of `pool` put at `position` and activated; null without a pool.
  static engine::GameObject* ShowPooled(const engine::Ref<ObjectPooler>& pool, engine::Vec3 position);

 private:
  void MakePools();
  void MakePool(engine::Ref<ObjectPooler>& field, const char* name, const engine::AssetKey& prefab, int length);
};
