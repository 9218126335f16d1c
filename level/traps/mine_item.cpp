/*
 * Adds the lever to the bomb's rules: contact explodes only an unbound mine, while RemoteActivate
 * skips the `isLeverActivated` test.
 */
#include "level/traps/mine_item.h"

#include "level/traps/mine_hand_control.h"

VG_REGISTER_COMPONENT(MineItem);

void MineItem::visit(engine::FieldVisitor& v) {
  BombItem::visit(v);
  engine::field(v, "controlID", controlID);
}

void MineItem::CheckCollision(engine::Collider2D&) {
  if (!isLeverActivated) DoExplode();
}

void MineItem::RemoteActivate(const engine::Ref<MineHandControl>& control) {
  if (control) DoExplode();
}
