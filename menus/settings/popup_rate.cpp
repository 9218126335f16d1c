#include "menus/settings/popup_rate.h"

#include <limits>

#include "app/profile/config.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "engine/core/operations.h"
#include "engine/platform/platform.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupRate);

using screen_wiring::Rewire;

void PopupRate::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  engine::field(v, "btnBack", btnBack);
  engine::field(v, "btnOk", btnOk);
  engine::field(v, "toggleDontShow", toggleDontShow);
}

bool PopupRate::invokeOperation(std::string_view name) {
  static const engine::OperationTable<PopupRate> ops{{"OnBackButtonPressed", &PopupRate::OnBackButtonPressed},
                                                     {"OnOkButtonPressed", &PopupRate::OnOkButtonPressed},
                                                     {"RateUs", &PopupRate::RateUs}};
  return ops.invoke(*this, name) || UniPopupBase::invokeOperation(name);
}

void PopupRate::Initialized(Action actionBack, Action actionOk) {
  _actionBack = std::move(actionBack);
  _actionOk = std::move(actionOk);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnOk, *this, [this] { OnOkButtonPressed(); });
  // The next gap counts from the following level (a stored level at the top of the range stays there).
  const int level = Utils::CurrentLevel();
  Data::LastLevelShowRate(level < std::numeric_limits<int>::max() ? level + 1 : level);
  // A stored count at the top of the range stays there (the last gap repeats from then on anyway).
  if (const int shown = Data::CountShowRate(); shown < std::numeric_limits<int>::max()) Data::CountShowRate(shown + 1);
  _flag = false;
}

void PopupRate::OnBackButtonPressed() {
  if (DontShow()) Data::UserRated(true);
  if (_actionBack) _actionBack();
}

void PopupRate::OnOkButtonPressed() {
  if (_flag) return;
  if (DontShow()) Data::UserRated(true);
  _flag = true;
  if (_actionOk) _actionOk();
}

void PopupRate::RateUs() {
  // The same https page on every platform: a desktop has no store app to hand a market address to.
  if (const std::string& url = Config::StorePageUrl(); !url.empty())
    engine::openUrl(url);
  else
    engine::log::info("rate: no store page configured");
  Data::UserRated(true);
}
