/*
 * Shows an update notice whose text may carry escaped line breaks, and remembers the player's wish
 * not to see it again. Both buttons run the caller's action first and store that wish last; OK
 * also opens the store in between.
 */
#include "menus/notices/popup_update.h"

#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/operations.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupUpdate);

void PopupUpdate::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "btnBack", btnBack);
  engine::field(v, "btnOk", btnOk);
  engine::field(v, "txtUpdateDescription", txtUpdateDescription);
  engine::field(v, "toggleDontShow", toggleDontShow);
}

bool PopupUpdate::invokeOperation(std::string_view name) {
  static const engine::OperationTable<PopupUpdate> ops{{"OnBackButtonPressed", &PopupUpdate::OnBackButtonPressed},
                                                       {"OnOkButtonPressed", &PopupUpdate::OnOkButtonPressed}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

std::string PopupUpdate::LineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Turns a backslash followed by the letter n into one real line break, so the four characters
    // a\nb become three. A backslash at the very end, or before another letter, is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void PopupUpdate::Initialized(const std::string& updateDescription, Action actionBack, Action actionOk) {
  _actionBack = std::move(actionBack);
  _actionOk = std::move(actionOk);
  if (txtUpdateDescription) txtUpdateDescription->setText(LineBreaks(updateDescription));
  screen_wiring::Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  screen_wiring::Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
}

void PopupUpdate::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
  // Only a yes is stored; leaving the choice off never clears one saved earlier.
  if (DontShow()) Data::DontShowUpdateAgain(true);
}

void PopupUpdate::OnOkButtonPressed() {
  if (_actionOk) _actionOk();
  Utils::GotoStore();
  if (DontShow()) Data::DontShowUpdateAgain(true);
}
