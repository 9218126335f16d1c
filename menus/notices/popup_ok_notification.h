#pragma once
// The invitation to the game's social group: back runs its action; OK runs its action, then opens
// the group page (Config::SocialPageUrl) in the browser.
#include <functional>

#include "engine/core/registry.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupOkNotification : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupOkNotification)
 public:
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized(std::function<void()> actionBack, std::function<void()> actionOk);
  void OnBackButtonPressed();
  void OnOkButtonPressed();
  void GotoFacebook();

 private:
  std::function<void()> _actionBack, _actionOk;
};
