#pragma once
// A mine: a bomb that either goes off by contact or, bound to a lever (`isLeverActivated`), only
// when the lever whose `leverID` equals its `controlID` fires.
#include "level/traps/bomb_item.h"

class MineHandControl;

class MineItem : public BombItem {
  VG_COMPONENT(MineItem)
 public:
  int controlID = 0;

  void visit(engine::FieldVisitor& v) override;
  void CheckCollision(engine::Collider2D& other) override;
  // Explodes when a live lever is given; nothing otherwise.
  void RemoteActivate(const engine::Ref<MineHandControl>& control);
};
