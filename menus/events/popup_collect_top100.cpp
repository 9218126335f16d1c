/*
 * Stores the claim action and runs it when the claim button is pressed; it unlocks nothing itself,
 * and a press without an action does nothing.
 */
#include "menus/events/popup_collect_top100.h"

#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupCollectTop100);

void PopupCollectTop100::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "btnClaim", btnClaim);
}

void PopupCollectTop100::Initialized(std::function<void()> actionClaim) {
  _actionClaim = std::move(actionClaim);
  screen_wiring::Rewire(btnClaim, *this, [this] { OnClaimButtonPressed(); });
}

void PopupCollectTop100::OnClaimButtonPressed() {
  if (_actionClaim) _actionClaim();
}
