#pragma once
// The top-100 prize of a seasonal event: one claim button. The popup manager hands it the claim.
#include <functional>

#include "engine/core/registry.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupCollectTop100 : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupCollectTop100)
 public:
  engine::Ref<Forgeline::UniUI::UniButton> btnClaim;

  void visit(engine::FieldVisitor& v) override;
  void Initialized(std::function<void()> actionClaim);
  void OnClaimButtonPressed();

 private:
  std::function<void()> _actionClaim;
};
