/*
 * Dresses the claim panel with a hero skin and its price before arming it, and takes the price
 * away once the skin is claimed.
 */
#include "menus/popup_new_skin.h"

#include "engine/core/log.h"
#include "foundation/util_ex.h"

VG_REGISTER_COMPONENT(PopupNewSkin);

void PopupNewSkin::visit(engine::FieldVisitor& v) {
  VisitPanel(v);
  engine::field(v, "txtCost", txtCost);
}

// The price label's parent is taken as the row, so whatever sits beside the text hides with it; a
// label without a parent stands for itself.
engine::GameObject* PopupNewSkin::PriceRow() const {
  if (!txtCost) return nullptr;
  engine::GameObject& label = txtCost->gameObject();
  return label.parent() ? label.parent() : &label;
}

void PopupNewSkin::Initialized(int id, const std::string& skinName, const std::string& cost, ClaimAction actionClaim,
                               std::function<void()> actionNoThank) {
  if (effectClaim) effectClaim->setActive(false);
  if (skeleton && skeleton->valid()) {
    try {
      UtilEx::ChangeSkin(*skeleton, skinName);
    } catch (const std::exception& e) {
      // A catalogue naming a skin the panel's skeleton lacks leaves the panel's look as it is.
      engine::log::error("{}: {}", gameObject().name(), e.what());
    }
  }
  // Set on each call in both directions: id 2 hides the row, and a later id 3 shows it again.
  if (auto* row = PriceRow()) row->setActive(id != 1 && id != 2);
  if (txtCost) txtCost->setText(cost);
  Arm(std::move(actionClaim), std::move(actionNoThank));
}

void PopupNewSkin::OnClaimSuccess() {
  PopupGift::OnClaimSuccess();
  if (auto* row = PriceRow()) row->setActive(false);
}

void PopupNewSkin::ChangeAnimationOnClaim() { PlayContinue(true); }
