#pragma once
// The update notice: a description (the two characters backslash and n in it start a new line),
// back and OK; OK also opens the store page. With the don't-show-again toggle on, either button
// records Data::DontShowUpdateAgain.
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupUpdate : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupUpdate)
 public:
  using Action = std::function<void()>;
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk;
  engine::Ref<engine::Label> txtUpdateDescription;
  engine::Ref<engine::Toggle> toggleDontShow;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  void Initialized(const std::string& updateDescription, Action actionBack, Action actionOk);
  void OnBackButtonPressed();
  void OnOkButtonPressed();

  // `text` with every backslash-n pair turned into a line break.
  static std::string LineBreaks(std::string_view text);

 private:
  bool DontShow() const { return toggleDontShow && toggleDontShow->isOn(); }
  Action _actionBack, _actionOk;
};
