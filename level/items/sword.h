#pragma once
// A sword: the hero who touches it takes it; falling onto an enemy while nothing lies under it,
// it kills the enemy.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"

class EnemyBase;

class Sword : public engine::Component {
  VG_COMPONENT(Sword)
 public:
  // The ground probe runs from probeFrom to probeTo below the sword's origin (its blade points
  // down): a short line just past the blade's tip, so it follows the blade's authored length.
  // The defaults suit a blade 2.35 long; the shipped sword's is 0.9 and its template says so.
  float probeFrom = 2.35f;
  float probeTo = 2.6f;

  engine::LayerMask lmMapObject;
  engine::Ref<engine::Rigidbody2D> rig2d;
  engine::RaycastHit2D _hitDown;
  engine::Ref<EnemyBase> _enemy;
  engine::Vec3 _vStartHitDown, _vEndHitDown;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  // True while nothing lies under the sword.
  bool IsCanKilling() const { return !_hitDown.collider; }
};
