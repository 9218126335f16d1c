// The Show methods of the ranking name and country screens.
#include "menus/game_popup.h"
#include "menus/login/popup_flag.h"
#include "menus/login/popup_login.h"

void GamePopup::ShowPopupLogin(Action actionOpenPopup) {
  // The close action keeps a Ref and tests it before Hide, so a press does nothing once that Ref
  // is empty.
  engine::Ref<GamePopup> self(this);
  // This lambda captures by reference and moves from the argument, so Open has to run it before
  // this method returns, and only once.
  Open<PopupLogin>(popupLoginPrefab, popupLoginHandler, [&](PopupLogin& p) {
    p.Initialized([self] { if (self) self->Hide(); }, std::move(actionOpenPopup));
  });
}

void GamePopup::ShowFlagPopup() {
  engine::Ref<GamePopup> self(this);
  Open<PopupFlag>(popupFlagPrefab, popupFlagHander, [&](PopupFlag& p) {
    p.Initialize([self] { if (self) self->Hide(); });
  });
}
