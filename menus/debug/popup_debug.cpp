/*
 * Sets level, coins and hero unlocks from one form. OK reads both boxes and checks them before
 * anything is written, so a refused entry changes no progress. After that it sets the levels,
 * opens the room items the level has earned, sets the coins, optionally unlocks heroes, and saves.
 */
#include "menus/debug/popup_debug.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/profile/hero_data.h"
#include "app/profile/unlock_list.h"
#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupDebug);

using screen_wiring::Rewire;

void PopupDebug::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "btnOk", btnOk);
  field(v, "levelInput", levelInput);
  field(v, "coinInput", coinInput);
  field(v, "unlockAllSkin", unlockAllSkin);
  field(v, "txtError", txtError);
}

void PopupDebug::Initialized(std::function<void()> actionBack, std::function<void()> actionOk) {
  _actionBack = std::move(actionBack);
  _actionOk = std::move(actionOk);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
  if (txtError) txtError->gameObject().setActive(false);
}

void PopupDebug::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

std::optional<int> PopupDebug::ReadNumber(std::string_view text, int max) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // An empty or blank box counts as 0, not as an error.
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  // Wanting a digit here refuses a lone plus sign, a second sign and negatives such as -5.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end test refuses trailing text such as 12a. Parsing into long long lets 3000000000 be read
  // and then refused by max, so the cast cannot overflow.
  if (ec != std::errc() || end != text.data() + text.size() || n > max) return std::nullopt;
  return static_cast<int>(n);
}

// These ids are positions in savehero; OnOkButtonPressed does not newly unlock them along with the
// rest.
bool PopupDebug::KeepsHeroLocked(int hero) {
  static constexpr std::array kKept{22, 28, 31, 32, 33, 35, 37, 38, 39, 40};
  return std::find(kKept.begin(), kKept.end(), hero) != kKept.end();
}

void PopupDebug::Refuse(std::string_view text) {
  if (!txtError) return;
  txtError->setText(std::string(text));
  txtError->gameObject().setActive(true);
}

void PopupDebug::OnOkButtonPressed() {
  const auto coins = ReadNumber(coinInput ? coinInput->text() : "", std::numeric_limits<int>::max());
  const auto level = ReadNumber(levelInput ? levelInput->text() : "", kMaxLevel);
  if (!level) return Refuse("等级: 0 至 1000000 的整数\nLevel: a whole number, 0 to 1000000");
  if (!coins) return Refuse("金币: 0 或以上的整数\nCoins: a whole number, 0 or more");

  if (_actionOk) _actionOk();
  // Level 0, which a blank box also gives, keeps the current level; a blank coin box does set the
  // coins to 0.
  if (*level != 0) {
    Utils::CurrentLevel(*level);
    Utils::MaxLevel(*level);
  }
  auto* dc = DataController::instance.get();
  // Room r opens at level kLevelsPerRoom * (r + 1). Rooms are walked upward, so the last one
  // reached stays as the menu room.
  for (int r = 0; r < kRooms; ++r) {
    if (Utils::CurrentLevel() < kLevelsPerRoom * (r + 1)) continue;
    if (dc)
      for (int i = r * kItemsPerRoom; i < (r + 1) * kItemsPerRoom && i < static_cast<int>(dc->saveItems.size()); ++i)
        dc->saveItems[static_cast<std::size_t>(i)].unlock = true;
    Utils::CurrentMenuRoom(r);
  }
  Utils::currentCoin = *coins;
  if (dc) dc->SaveItem();
  if (dc && unlockAllSkin && unlockAllSkin->isOn()) {
    // Rebuilt over the catalogue; a kept-back hero the player already owns stays owned.
    std::vector<SaveHero> heroes(static_cast<std::size_t>(std::max(0, HeroData::Length())));
    for (std::size_t h = 0; h < heroes.size(); ++h) {
      // A catalogue hero past the end of the saved list counts as not owned.
      const bool owned = h < dc->savehero.size() && dc->savehero[h].unlock;
      heroes[h].unlock = !KeepsHeroLocked(static_cast<int>(h)) || owned;
    }
    dc->savehero = std::move(heroes);
    engine::Prefs::setString(DataParam::SAVEHERO, UnlockList::ToJson(dc->savehero));
  }
  if (dc) dc->SaveData();
}
