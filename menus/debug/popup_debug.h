#pragma once
// The developer panel of the main menu: sets the level (and the highest reached), furnishes every
// house room the level has passed, sets the coins and may unlock every hero skin a player can own.
// OK first closes the panel (its action), then writes the profile. A field that is neither empty
// nor a whole number in its range is refused: the panel stays open, names the field, and nothing
// is changed, so a slip of the keyboard never zeroes the coins or sends the level below zero.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/registry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupDebug : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupDebug)
 public:
  // A level index of at least 40 × (r + 1) furnishes house room r (0 to 11, eight pieces each);
  // the level field takes indexes up to kMaxLevel.
  static constexpr int kLevelsPerRoom = 40;
  static constexpr int kRooms = 12;
  static constexpr int kItemsPerRoom = 8;
  static constexpr int kMaxLevel = 1'000'000;

  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk;
  engine::Ref<engine::InputField> levelInput, coinInput;
  engine::Ref<engine::Toggle> unlockAllSkin;
  engine::Ref<engine::Label> txtError;  // why a field was refused; hidden until then

  void visit(engine::FieldVisitor& v) override;
  void Initialized(std::function<void()> actionBack, std::function<void()> actionOk);
  void OnBackButtonPressed();
  void OnOkButtonPressed();

  // A field's number: empty reads 0; otherwise white space around, an optional "+", digits, at
  // most `max`. Anything else (a letter, a minus, too big) is nullopt.
  static std::optional<int> ReadNumber(std::string_view text, int max);
  // The heroes "unlock all" leaves as they were: event and prize heroes no shop sells.
  static bool KeepsHeroLocked(int hero);

 private:
  void Refuse(std::string_view text);
  std::function<void()> _actionBack, _actionOk;
};
