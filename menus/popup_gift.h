#pragma once
// The level-end gift panel: a plain object of the gameplay screen's win panel that the level
// controller switches on when the gift-progress bar fills and no hero skin is left to earn. Its
// claim button hands a success callback to the controller's claim request (a rewarded video for
// 10000 coins); no-thanks closes it, and after a claim a continue button does.
#include <functional>
#include <string>

#include "engine/anim/ui_skeleton.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"

class PopupGift : public engine::Component {
  VG_COMPONENT(PopupGift)
 public:
  using ClaimAction = std::function<void(std::function<void()>)>;

  engine::Ref<engine::UiSkeleton> skeleton;
  engine::Ref<engine::Button> btnClaim, btnNoThanks, btnContinue;
  engine::Ref<engine::GameObject> effectClaim;
  std::string continueAnimation;
  engine::Ref<engine::GameObject> fetch;

  void visit(engine::FieldVisitor& v) override;
  void update() override;

  void Initialized(ClaimAction actionClaim, std::function<void()> actionNoThank);
  void OnClaimButtonPressed();
  void OnNoThankButtonPressed();
  void OnContinueButtonPressed();
  virtual void OnClaimSuccess();
  // The claim animation on track 0, once.
  virtual void ChangeAnimationOnClaim();

 protected:
  // Shared by the new-skin panel: stores the actions, re-arms the buttons, clears the fetch pause.
  void Arm(ClaimAction actionClaim, std::function<void()> actionNoThank);
  void VisitPanel(engine::FieldVisitor& v);
  void PlayContinue(bool loop);

  ClaimAction _actionClaim;
  std::function<void()> _actionNoThank;
};
