#pragma once
// The rate-us prompt. Opening it counts the prompt and restarts the level gap to the next one
// (Data::CountShowRate, Data::LastLevelShowRate), so a prompt closed at once still counts. Back and
// OK record "rated" when the don't-ask-again toggle is on; OK runs its action once per opening.
// `RateUs` (bound to the OK button in the template) opens the configured store page and records
// "rated".
#include <functional>

#include "engine/core/registry.h"
#include "engine/ui/toggle.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupRate : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupRate)
 public:
  using Action = std::function<void()>;
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk;
  engine::Ref<engine::Toggle> toggleDontShow;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized(Action actionBack, Action actionOk);
  void OnBackButtonPressed();
  void OnOkButtonPressed();
  void RateUs();

 private:
  bool DontShow() const { return toggleDontShow && toggleDontShow->isOn(); }
  Action _actionBack, _actionOk;
  bool _flag = false;
};
