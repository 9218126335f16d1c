#pragma once
// The pool of stone units ("stonePooler", 150), kept across scene loads; a later copy removes
// its whole object. Nothing in the game draws from it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "foundation/instance_field.h"
#include "level/pools/object_pooler_have_script.h"

class ObjectPoolManagerHaveScript : public engine::Component {
  VG_COMPONENT(ObjectPoolManagerHaveScript)
 public:
  static constexpr int kStoneLength = 150;
  static inline InstanceField<ObjectPoolManagerHaveScript> Instance;

  engine::Ref<ObjectPoolerHaveScript> stonePooler;
  // Catalogue key of the stone unit template.
  engine::AssetKey stonePrefab = engine::templateKey();
  std::vector<engine::Ref<ObjectPoolerHaveScript>> AllPool;
  engine::Ref<engine::GameObject> go;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void ClearAllPool();
};
