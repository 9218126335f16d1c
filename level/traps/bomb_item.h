#pragma once
// A bomb: explodes on its first solid contact with anything but a rope and calls every blast
// receiver in its circle once. A bomb explodes at most once; its effect outlives it.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "level/items/base_item.h"

class IExplodeReceiver;

class BombItem : public BaseItem {
  VG_COMPONENT(BombItem)
 public:
  float radius = 4;
  // Its bounding box centre is the blast centre; without it the bomb's own position.
  engine::Ref<engine::Collider2D> collider2d;
  engine::LayerMask explodeMask{0xFFFFFFFFu};
  // An inactive child shown where the bomb went off.
  engine::Ref<engine::GameObject> effect;
  // Bound to a lever (mines): enemies' head triggers do not count such a bomb.
  bool isLeverActivated = false;
  bool _exploded = false;

  bool IsLeverActivated() const { return isLeverActivated; }
  engine::Vec3 ExplosionCenter() const;

  void visit(engine::FieldVisitor& v) override;
  void onCollisionEnter2D(const engine::Collision2D& collision) override;

  virtual void CheckCollision(engine::Collider2D& other);
  virtual void DoExplode();

  // The receivers a circle reaches, each once however many of its colliders lie in it, in the
  // order of the physics result; watch zones ("SearchCollider") make nobody a receiver.
  static std::vector<IExplodeReceiver*> ReceiversIn(engine::Vec2 center, float radius, engine::LayerMask mask);
};
