#pragma once
// The login popup: asks for a ranking name and shows the country (its flag and name) with a button
// to the country chooser. OK checks the name (PlayerName), logs in to the backend when needed,
// registers the display name name + "_" + country and, once the backend has accepted it, stores
// the name, submits the player's level to the main leaderboard, closes and opens the screen that
// asked for the ranking. Every failure (a refused name, no network, a name the backend refuses)
// stays on the popup with its message, and OK can be pressed again: a failed login is tried again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "menus/login/country_code.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

struct PlayFabError;

class PopupLogin : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupLogin)
 public:
  static constexpr std::string_view kNetwork = "Check your network connection again!";
  static constexpr std::string_view kNameTaken = "This name is already taken, try another one";
  static constexpr std::string_view kNameRefused = "The server did not accept this name, try another one";

  engine::AssetKey countryCode;  // the flag table; empty: the game's own
  engine::Ref<engine::Label> waringName;
  engine::Ref<engine::InputField> inputName;
  engine::Ref<engine::Label> countryName;
  engine::Ref<engine::Image> iconCountry;
  engine::Ref<Forgeline::UniUI::UniButton> btnBack, btnOk, btnFlag;

  engine::Label* CountryName() const { return countryName.get(); }
  engine::Image* IconCountry() const { return iconCountry.get(); }

  void Initialized(std::function<void()> actionBack, std::function<void()> actionOpenPopup);
  void ShowFlagPopup();
  void InputNameCallback(const std::string& text);
  void PunchWarringName();
  void OnBackButtonPressed();
  void OnNameOkButtonPressed();

  // The country shown and sent: the bridge's (stored, detected or "US").
  static std::string CurrentCountryCode();
  // The flag and English name of `code` (element 0's flag and no name for a code not in the table).
  void ShowCountry(const std::string& code);
  // The message the player gets when the backend refuses a display name.
  static std::string_view RefusalMessage(const PlayFabError& e);

  void onDisable() override;
  void visit(engine::FieldVisitor& v) override;

 private:
  engine::Routine LoginThenRegister(std::string name, std::uint64_t session);
  void Register(const std::string& name, std::uint64_t session);
  void Fail(std::string_view message);
  void Warn(std::string_view message);
  bool Current(std::uint64_t session) const;

  std::function<void()> _actionBack, _openPopupAction;
  std::shared_ptr<const ::CountryCode> table_;
  engine::EventToken inputListener_ = 0;
  bool listening_ = false;
  // Raised by every opening: an answer to an earlier opening's OK finds nothing to act on.
  std::uint64_t session_ = 0;
};
