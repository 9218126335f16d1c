/*
 * Runs a claim panel from arming to closing. Arming stores the two actions and wires the buttons;
 * a claim press hands the stored action a success callback, and only that callback swaps the offer
 * buttons for the continue button. Arming has to come first, since the claim button does nothing
 * without an action. The new-skin panel reuses the arming and animation steps and extends the
 * success step.
 */
#include "menus/popup_gift.h"

#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "app/publisher/video_ready_icon.h"

VG_REGISTER_COMPONENT(PopupGift);

void PopupGift::VisitPanel(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "skeleton", skeleton);
  field(v, "btnClaim", btnClaim);
  field(v, "btnNoThanks", btnNoThanks);
  field(v, "btnContinue", btnContinue);
  field(v, "effectClaim", effectClaim);
  field(v, "continueAnimation", continueAnimation);
  field(v, "fetch", fetch);
}

void PopupGift::visit(engine::FieldVisitor& v) { VisitPanel(v); }

void PopupGift::update() { VideoReadyIcon::Update(fetch.get()); }

void PopupGift::Initialized(ClaimAction actionClaim, std::function<void()> actionNoThank) {
  if (effectClaim) effectClaim->setActive(false);
  Arm(std::move(actionClaim), std::move(actionNoThank));
}

void PopupGift::Arm(ClaimAction actionClaim, std::function<void()> actionNoThank) {
  _actionClaim = std::move(actionClaim);
  _actionNoThank = std::move(actionNoThank);
  auto wire = [this](const engine::Ref<engine::Button>& b, void (PopupGift::*handler)()) {
    if (!b) return;
    // Arming again must replace the old listener, or one press would run the handler once per
    // arming.
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this, handler] { (this->*handler)(); });
  };
  wire(btnClaim, &PopupGift::OnClaimButtonPressed);
  wire(btnNoThanks, &PopupGift::OnNoThankButtonPressed);
  wire(btnContinue, &PopupGift::OnContinueButtonPressed);
  Utils::pauseUpdateFetchIcon = false;
}

void PopupGift::OnClaimButtonPressed() {
  if (!_actionClaim) return;
  // The claim may be answered long after the press, so the callback checks a reference to the
  // panel before using it.
  engine::Ref<PopupGift> self(this);
  _actionClaim([self] {
    if (auto* p = self.get()) p->OnClaimSuccess();
  });
}

void PopupGift::OnNoThankButtonPressed() {
  if (_actionNoThank) _actionNoThank();
  gameObject().setActive(false);
}

void PopupGift::OnContinueButtonPressed() { gameObject().setActive(false); }

// Being virtual, this also runs the new-skin panel's own version when the claim callback fires.
void PopupGift::OnClaimSuccess() {
  if (btnClaim) btnClaim->gameObject().setActive(false);
  if (btnNoThanks) btnNoThanks->gameObject().setActive(false);
  if (btnContinue) btnContinue->gameObject().setActive(true);
  if (effectClaim) effectClaim->setActive(true);
}

void PopupGift::ChangeAnimationOnClaim() { PlayContinue(false); }

void PopupGift::PlayContinue(bool loop) {
  // An empty animation name means the panel has none to play.
  if (!skeleton || !skeleton->valid() || continueAnimation.empty()) return;
  try {
    skeleton->state().setAnimation(0, continueAnimation, loop);
  } catch (const std::exception& e) {
    // A panel template naming an animation its skeleton lacks keeps its pose.
    engine::log::error("{}: {}", gameObject().name(), e.what());
  }
}
