#pragma once
// A liquid particle: a small body with a solid collider (`colliderBegin`) and a trigger child
// (`check`) that carries the liquid's tag. Lava, water and icy water harden into stone or ice
// stone where they meet (see the subclasses). A hardening particle moves to the stone layer and
// takes the stone material at once; 0.1 s later it shows its stone look and its solid collider
// takes the tag "Tag_Stone", by which the stone rules know it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "level/controller/map_level_manager.h"

class Unit : public engine::Component {
  VG_COMPONENT(Unit)
 public:
  enum class EStoneState : int { None = 0, IceStone = 1, Stone = 2 };

  // Physics layer of hardened liquid.
  static constexpr int kStoneLayer = 9;
  static constexpr float kHardenDelay = 0.1f;
  // Share of hardening particles that show the water-on-fire effect, in percent.
  static constexpr int kEffectChance = 10;

  std::vector<engine::AssetKey> spriteGem;
  MapLevelManager::SPAWNTYPE _spawnType = MapLevelManager::SPAWNTYPE::WATER;
  engine::Ref<engine::GameObject> effect, effect2;
  engine::Ref<engine::SpriteRenderer> sp;
  engine::Ref<engine::Rigidbody2D> rid;
  bool activeChangeStone = false;
  engine::Ref<engine::GameObject> check;
  engine::Ref<engine::Collider2D> colliderBegin;
  engine::Ref<engine::SpriteRenderer> stoneRenderer;
  engine::AssetKey stoneSprite, iceStoneSprite;
  EStoneState StoneState = EStoneState::None;
  int randomDisplayEffect = 0;
  float speedMove = 1;
  bool isGravity = false;
  float timeFly = 1;
  float ranGas = 1;

  void visit(engine::FieldVisitor& v) override;
  void awake() override;

  // Starts hardening into ice stone or stone; a particle hardens once, its first contact decides.
  virtual void ChangeStone(bool isIce);
  // Finishes hardening 0.1 s later.
  virtual engine::Routine DelayChangeStone(bool isIce);
  virtual void ChangeStoneType(bool isIce);
  virtual void OnUpdate(float /*deltaTime*/) {}

  // Shows a random sprite of spriteGem.
  void DisableSprite();
  // Randomises a gas particle: scale, gravity and drift speed.
  void BeginCreateGas();

  // A collider that hardens liquids it meets: tagged "Tag_Stone", not a big stone, not a mine.
  static bool IsHardeningStone(const engine::Collider2D& c);
  // The kind a hardening stone passes on: ice when a Unit on it or a parent is ice stone.
  static bool IsIceStone(const engine::Collider2D& c);

 protected:
  // A moving pin leaving lava, water or icy water: the pin sound once per level per flag.
  void OnPinLeaves(engine::GameObject& other, bool& levelFlag);
};

VG_ENUM_NAMES(Unit::EStoneState, {"None", 0}, {"IceStone", 1}, {"Stone", 2});
