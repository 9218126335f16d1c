/*
 * Shows a grid of hard levels and starts the one pressed, and shows a notice with a back and an OK
 * button. Initialized must run first: it stores the actions and wires the buttons, and for the
 * grid it calls DisplayRefresh, which sets each button's state from the progress kept in Utils. A
 * level press closes the grid, writes the choice back to Utils and lets MenuController move on.
 * Levels count from 0 in code and from 1 on the buttons.
 */
#include "menus/hard_mode/popup_hard_mode.h"

#include "app/profile/utils.h"
#include "app/sound/sound_manager.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "menus/menu_controller.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupHardMode);
VG_REGISTER_COMPONENT(PopupHardModeNoti);

using screen_wiring::Rewire;

void PopupHardMode::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnClose", btnClose);
  field(v, "btnHardLevel", btnHardLevel);
  field(v, "normalSprite", normalSprite);
  field(v, "currentSprite", currentSprite);
  field(v, "lockedSprite", lockedSprite);
}

void PopupHardMode::Initialized(std::function<void()> actionClose) {
  _actionClose = std::move(actionClose);
  Rewire(btnClose, *this, [this] { OnCloseButtonPressed(); });
  for (std::size_t i = 0; i < btnHardLevel.size(); ++i) {
    auto& b = btnHardLevel[i];
    // An empty slot is skipped without shifting the others: the button at index 4 still reads "5"
    // and reports level 4. The index is copied into `level` because the lambda outlives the loop.
    if (!b) continue;
    if (auto* t = b->Text()) t->setText(engine::format("{0}", i + 1));
    const int level = static_cast<int>(i);
    Rewire(b, *this, [this, level] { OnLevelButtonPressed(level); });
  }
  DisplayRefresh();
}

void PopupHardMode::DisplayRefresh() {
  for (std::size_t i = 0; i < btnHardLevel.size(); ++i) {
    auto& b = btnHardLevel[i];
    if (!b) continue;
    auto* img = b->gameObject().getComponent<engine::Image>();
    const int level = static_cast<int>(i);
    b->setInteractable(true);
    if (level > Utils::MaxHardLevel()) {
      b->setInteractable(false);
      if (img) img->setSprite(lockedSprite);
    } else if (img) {
      img->setSprite(normalSprite);
    }
    // Tested last so that it overrides the locked state. With a maximum of 3 and a current level
    // of 5, buttons 0 to 3 are playable, 4 is locked and 5 is enabled with the current sprite.
    if (level == Utils::CurrentHardLevel()) {
      b->setInteractable(true);
      if (img) img->setSprite(currentSprite);
    }
  }
}

void PopupHardMode::OnCloseButtonPressed() {
  if (_actionClose) _actionClose();
}

void PopupHardMode::OnLevelButtonPressed(int level) {
  if (_actionClose) _actionClose();
  Utils::isHardMode = true;
  // The mode and the level are set before InternalNextLevel, so the menu moves on with the new
  // choice already in place.
  Utils::CurrentHardLevel(level);
  if (auto* menu = MenuController::instance.get()) menu->InternalNextLevel();
  if (auto* sound = SoundManager::Instance()) {
    sound->PlaySound(sound->btnStart);
    sound->PlayGameplayBackgroundMusic();
  }
}

void PopupHardModeNoti::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "btnBack", btnBack);
  engine::field(v, "btnOk", btnOk);
}

void PopupHardModeNoti::Initialized(std::function<void()> actionBack, std::function<void()> actionOk) {
  _actionBack = std::move(actionBack);
  _actionOk = std::move(actionOk);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
}

void PopupHardModeNoti::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

void PopupHardModeNoti::OnOkButtonPressed() {
  if (_actionOk) _actionOk();
}
