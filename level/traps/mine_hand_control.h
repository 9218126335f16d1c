#pragma once
// A lever. The first character, item or cannon body to touch it swings its handle, and 0.1 s later
// every active lever-bound mine of the running level with `controlID` == `leverID` explodes, all
// in the same frame. The delay is bound to the lever, so it never reaches a level that was left.
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "level/controller/level_object.h"
#include "level/items/item_markers.h"

class MineHandControl : public LevelObject, public IMapObject {
  VG_COMPONENT(MineHandControl)
 public:
  static constexpr float kSwing = 0.1f;
  static constexpr float kDetonationDelay = 0.1f;

  int leverID = 0;
  engine::Ref<engine::GameObject> handleRotRoot;
  float activateAngle = 30;

  bool IsActivated() const { return _activated; }

  void visit(engine::FieldVisitor& v) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void Activate();
  // Whether a collider entering the zone fires the lever.
  static bool Triggers(const engine::Collider2D& other);

 private:
  bool _activated = false;
  void Detonate();
};
