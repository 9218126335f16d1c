#pragma once
// A wall-mounted arrow trap. Every `timeCheck` seconds it looks along its line of fire
// (`searchCollider`) for the solid thing nearest to it; when that is a living character it shoots
// its arrows once and breaks. A stone, a pin or a platform nearer than the character shields it.
// Horizontal traps shoot left (right when mirrored by x scale -1); a trap turned exactly 90
// degrees shoots down with x scale 1, up otherwise, scaled by its y scale.
#include <string>
#include <vector>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/controller/level_object.h"

class TrapArrow : public LevelObject {
  VG_COMPONENT(TrapArrow)
 public:
  float moveSpeed = 6;
  // Authored, not applied: the search looks at every layer.
  engine::LayerMask searchMask{0xFFFFFFFFu};
  engine::Ref<engine::Collider2D> searchCollider;
  engine::Ref<engine::Collider2D> mainCollider;
  std::string deathName;
  engine::Ref<engine::SceneSkeleton> skeleton;
  std::vector<engine::Ref<engine::Rigidbody2D>> arrows;
  float timeCheck = 0.1f;
  // The result of the last search of any arrow trap.
  static inline std::vector<engine::Ref<engine::Collider2D>> cachedSearchCollider;

  bool _isDeath = false;
  engine::Vec3 _directionVertical;
  float _t = 0;

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  void update() override;

  // The way the arrows fly before the trap's scale is applied.
  engine::Vec3 Direction() const;
  // The search: true when it found a living character to shoot at (and shot).
  bool Search();
  void TryShoot();

 private:
  bool Vertical() const;
};
