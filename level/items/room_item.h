#pragma once
// A house-room piece, goal of a collect-the-room-item level: the hero's touch takes it (the level
// is won at once) and the win reveals it in its room. A piece the player already owns turns the
// level into a chest level at its first frame. Lava reaching it first burns it, and the hero dies
// of despair. A piece that falls onto an enemy cannon breaks the cannon.
#include "engine/anim/scene_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"

class RoomItem : public engine::Component {
  VG_COMPONENT(RoomItem)
 public:
  static constexpr float kRevealDelay = 0.3f;

  engine::AssetKey chest = engine::templateKey();
  // Zero-based room (0 to 11) and slot (0 to 7); the saved list's index is roomId * 8 + id.
  int roomId = 0;
  int id = 0;
  // The piece falls into place and is not the level's target marker.
  bool falling = false;
  engine::Ref<engine::GameObject> flashEffect, smokeEffect;
  bool _detected = false;
  engine::Ref<engine::SceneSkeleton> skeleton;

  engine::SceneSkeleton* Skeleton() const { return skeleton.get(); }
  int RoomId() const { return roomId; }
  void RoomId(int room) { roomId = room; }
  int ID() const { return id; }
  void ID(int slot) { id = slot; }

  void visit(engine::FieldVisitor& v) override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onCollisionEnter2D(const engine::Collision2D& c) override;

 private:
  void Burn(engine::GameObject& lava);
  void Take();
};
