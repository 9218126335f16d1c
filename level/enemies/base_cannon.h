#pragma once
// The dragon cannon: a stationary dragon that watches a zone in front of it and, when the
// nearest thing there (in x) is a living character, attacks; the fireball comes with the attack
// animation's "OnBullet" event, then the dragon cools down. It breaks by the causes its kinds
// and the items name; an enemy dragon is counted for kill levels. The level's list of living
// enemy cannons holds these.
#include <string>
#include <vector>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/controller/level_object.h"

class CannonAttackHandler;
class HeadDragon;

class BaseCannon : public LevelObject {
  VG_COMPONENT(BaseCannon)
 public:
  static constexpr float kDefaultCooldown = 0.75f;
  // No zone reaches this far: the start of the nearest-in-x search.
  static constexpr float kFarAway = 100.f;

  engine::Ref<engine::GameObject> stunEffect;
  float shootSpeed = 4.f;
  float cooldownTime = kDefaultCooldown;
  engine::Ref<engine::Collider2D> searchCollider;
  engine::Ref<engine::Collider2D> mainCollider;
  engine::LayerMask searchMask;
  engine::AssetKey cannonPrefab = engine::templateKey();
  engine::Ref<engine::GameObject> shootLocate;
  bool isEnemy = true;
  engine::Ref<engine::Rigidbody2D> rig;
  engine::Ref<HeadDragon> headDragon;
  engine::Ref<CannonAttackHandler> handler;
  std::string idleName, deathName, deathIceName, attackName;
  // The result of the last search, shared by every dragon.
  static inline std::vector<engine::Ref<engine::Collider2D>> cachedSearchCollider;

  bool IsTakeHolyWater = false;
  // Broken (set first thing when it breaks).
  bool IsDisable = false;
  float ShootCooldown = 0;
  bool _isDeath = false;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;

  virtual void PlayIdleAnimation();
  virtual void PlayAttackAnimation();
  virtual void OnTakeHolyWater(engine::GameObject& holyWater);
  void PlayDeathAnimation();
  void PlayDeathIceAnimation();
  void DoBreak();
  // The shot on the "OnBullet" event; nothing while cooling down.
  void TryShoot();
  // The watch: attacks when the nearest thing in the zone is a living character.
  void Search();

 protected:
  virtual void OnStart();
  // Told each time the death animation is asked for (a kind that draws its death otherwise).
  virtual void OnPlayDeathAnimation() {}
  void PlayOn(const std::string& anim, bool loop);
  engine::SceneSkeleton* Look() const;
};
