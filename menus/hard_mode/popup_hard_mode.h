#pragma once
// The grid of hard levels (one button per hard level, reached ones playable, the current one
// always) and the one-time notice that hard mode is open. Choosing a level sets hard mode and
// starts it through the menu's loading animation.
#include <functional>
#include <vector>

#include "engine/core/registry.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupHardMode : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupHardMode)
 public:
  engine::Ref<Forgeline::UniUI::UniButton> btnClose;
  std::vector<engine::Ref<Forgeline::UniUI::UniButtonTMP>> btnHardLevel;
  engine::AssetKey normalSprite, currentSprite, lockedSprite;

  void visit(engine::FieldVisitor& v) override;
  void Initialized(std::function<void()> actionClose);
  void DisplayRefresh();
  void OnCloseButtonPressed();
  void OnLevelButtonPressed(int level);

 private:
  std::function<void()> _actionClose;
};

class PopupHardModeNoti : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupHardModeNoti)
 public:
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk;

  void visit(engine::FieldVisitor& v) override;
  void Initialized(std::function<void()> actionBack, std::function<void()> actionOk);
  void OnBackButtonPressed();
  void OnOkButtonPressed();

 private:
  std::function<void()> _actionBack, _actionOk;
};
