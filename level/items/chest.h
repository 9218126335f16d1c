#pragma once
// The chest, goal of an open-the-chest level: the hero's touch opens it (the level is won at once)
// and spills its gems, which the hero then sweeps in. Lava reaching it first burns it, and the
// hero dies of despair. A chest that falls onto an enemy cannon breaks the cannon.
#include <string>

#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"

class GemHandles;

class Chest : public engine::Component {
  VG_COMPONENT(Chest)
 public:
  static constexpr float kOpenDelay = 0.2f;

  // The chest falls into place and is not the level's target marker.
  bool fallingChest = false;
  // Lava has been handled.
  bool hasDetect = false;
  engine::Ref<engine::SceneSkeleton> saChest;
  std::string animOpen, iceAnimationName, animFire;
  engine::Ref<engine::Rigidbody2D> rig2d;
  engine::Ref<GemHandles> spawnGem;
  engine::Ref<engine::ParticleSystem> chestParticle, fireParticle;

  void visit(engine::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionEnter2D(const engine::Collision2D& c) override;

 private:
  void Burn(engine::GameObject& lava);
  void Open();
  void OnAnimationComplete();
};
