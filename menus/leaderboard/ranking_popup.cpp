/*
 * Drives a paged ranking through the shared _currentPage, _pageCount and _globalPlayers.
 * Initialized resets them and sends the first Request; its reply passes through CallbackResult to
 * UpdateData, which replaces the list. When OnNextPage steps off the loaded pages, the further
 * batch comes back through CallbackGetNextDataLeaderBoard and is appended. Both paths draw with
 * Refresh and finish with ShowAnswered. _opening ties a reply to the opening it was sent under,
 * and _isFetchDone keeps Next from sending overlapping requests.
 */
#include "menus/leaderboard/ranking_popup.h"

#include "app/backend/playfab_helper.h"
#include "app/profile/data.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "foundation/random_faster.h"
#include "menus/login/country_code.h"
#include "menus/screen_wiring.h"

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {
// Rounds up so that a partly filled page counts: 101 entries give (101 + 9) / 10 = 11 pages, and
// an empty list gives 0.
int pagesOf(std::size_t count) { return static_cast<int>((count + RankingPopup::kRowsPerPage - 1) / RankingPopup::kRowsPerPage); }
}  // namespace

void RankingPopup::visit(engine::FieldVisitor& v) {
  UniPopupBase::visit(v);
  using engine::field;
  field(v, "btnBack", btnBack);
  field(v, "btnNextPage", btnNextPage);
  field(v, "btnBackPage", btnBackPage);
  field(v, "leaderboardContentObj", leaderboardContentObj);
  field(v, "fetchObj", fetchObj);
  field(v, "txtName", txtName);
  field(v, "txtRank", txtRank);
  field(v, "txtCurrentPage", txtCurrentPage);
  field(v, "datas", datas);
  field(v, "fiveColors", fiveColors);
  field(v, "txtWarning", txtWarning);
}

// A display name is name + "_" + country (as the login registers it). An empty one gets a made-up
// name, drawn again for every row it fills; pieces after the second are ignored.
std::pair<std::string, std::string> RankingPopup::Split(const std::string& displayName, std::string_view emptyName) {
  if (displayName.empty())
    return {engine::format("{0}{1}", emptyName, Forgeline::Utility::RandomInstance::This().Next(0, 10000)), "US"};
  // For "Ann_US_7", cut is 3 and next is 6, so the country is the 6 - 3 - 1 = 2 characters from
  // index 4, "US". Without a second underscore, npos is passed on and takes the whole rest.
  const auto cut = displayName.find('_');
  if (cut == std::string::npos) return {displayName, "US"};
  const auto next = displayName.find('_', cut + 1);
  return {displayName.substr(0, cut), displayName.substr(cut + 1, next == std::string::npos ? next : next - cut - 1)};
}

std::pair<std::string, std::string> RankingPopup::Split(const std::string& displayName) const {
  return Split(displayName, texts_.emptyName);
}

void RankingPopup::Initialized(Action actionBack) {
  SetActive(leaderboardContentObj, false);
  _actionBack = std::move(actionBack);
  Rewire(btnBack, *this, [this] { OnBackButtonPressed(); });
  Rewire(btnNextPage, *this, [this] { OnNextPage(); });
  Rewire(btnBackPage, *this, [this] { OnBackPage(); });
  UpdateWorldTap();
  _currentPage = 0;
  _globalPlayers.clear();
  _loadedIds.clear();
  _pageCount = 0;
  _isFetchDone = true;
  // Raised before Request captures it, so a reply to an earlier Initialized no longer matches and
  // cannot fill the list just cleared.
  ++_opening;
  Request(0, [](RankingPopup& p, const std::vector<Entry>& r) { p.CallbackResult(r); },
          [](RankingPopup& p) { p.RequestFailed(); });
}

void RankingPopup::UpdateWorldTap() {
  SetActive(txtWarning, false);
  ShowFetching();
}

void RankingPopup::ShowFetching() {
  SetActive(fetchObj, true);
  SetActive(leaderboardContentObj, false);
  SetActive(btnBackPage, false);
  SetActive(btnNextPage, false);
  if (txtCurrentPage) txtCurrentPage->setText(engine::format(texts_.page, 1));
  if (txtRank) txtRank->setText("");
  HideRows();
}

void RankingPopup::Request(int start, std::function<void(RankingPopup&, const std::vector<Entry>&)> onResult,
                           std::function<void(RankingPopup&)> onError) {
  auto* helper = PlayfabHelper::Instance();
  if (!helper) {
    engine::log::warn("ranking \"{}\": no backend client", texts_.statistic);
    // Runs before Request returns, so callers must have their flags and page set before they call.
    onError(*this);
    return;
  }
  engine::Ref<RankingPopup> self(this);
  // Evaluated when the answer arrives, not now: it yields the popup only if it still exists, is
  // active and has the opening captured here. A failure is logged even when the popup no longer
  // takes it.
  auto live = [self, opening = _opening]() -> RankingPopup* {
    auto* p = self.get();
    return p && p->_opening == opening && p->gameObject().activeInHierarchy() ? p : nullptr;
  };
  helper->RequestLeaderboard(
      texts_.statistic,
      [live, onResult = std::move(onResult)](const std::vector<Entry>& r) {
        if (auto* p = live()) onResult(*p, r);
      },
      [live, onError = std::move(onError), stat = std::string(texts_.statistic)](const PlayFabError& e) {
        engine::log::warn("ranking \"{}\": {}", stat, e.GenerateErrorReport());
        if (auto* p = live()) onError(*p);
      },
      start, kBatch);
}

void RankingPopup::CallbackResult(const std::vector<Entry>& result) { UpdateData(&result); }

void RankingPopup::UpdateData(const std::vector<Entry>* result) {
  SetActive(txtWarning, false);
  if (result) {
    // The ids must go together with the list; any left behind would make UpdateGlobalLb skip those
    // players in the new one.
    _globalPlayers.clear();
    _loadedIds.clear();
    UpdateGlobalLb(*result);
  } else if (_globalPlayers.empty()) {
    return;
  }
  _pageCount = pagesOf(_globalPlayers.size());
  Refresh();
  ShowAnswered();
}

// Relies on ascending Position, since each entry is compared with the last one taken: with entries
// loaded up to Position 99, a reply starting at 98 loses its first two. An entry without an id is
// filtered by position alone.
std::size_t RankingPopup::UpdateGlobalLb(const std::vector<Entry>& result) {
  std::size_t taken = 0;
  for (const auto& e : result) {
    // Replies may overlap (two fetches from the same place, a reply repeated): only what lies
    // past the last loaded position is new, and a player shows once.
    if (!_globalPlayers.empty() && e.Position <= _globalPlayers.back().Position) continue;
    if (!e.PlayFabId.empty() && !_loadedIds.insert(e.PlayFabId).second) continue;
    _globalPlayers.push_back(e);
    ++taken;
  }
  _pageCount = pagesOf(_globalPlayers.size());
  return taken;
}

// Position counts from 0, hence the + 1. Only loaded entries are searched, so a player at Position
// 250 gets the rankNone text until the third batch is in.
void RankingPopup::ShowOwnRank() {
  if (!txtRank) return;
  const std::string me = Data::PlayerId();
  for (const auto& e : _globalPlayers) {
    if (me.empty() || e.PlayFabId != me) continue;
    txtRank->setText(e.Position < 0 ? texts_.rankNone : engine::format(texts_.rank, e.Position + 1));
    return;
  }
  txtRank->setText(texts_.rankNone);
}

void RankingPopup::HideRows() {
  for (auto& row : datas)
    if (row) row->gameObject().setActive(false);
}

void RankingPopup::ShowRows(const std::vector<Entry>& list, std::size_t first) {
  SetActive(leaderboardContentObj, false);
  HideRows();
  SetActive(leaderboardContentObj, true);
  SetActive(fetchObj, false);
  // Stops at the row objects, the page size or the end of the list, whichever comes first: with 25
  // entries, first = 20 fills five rows and the rest stay hidden.
  for (std::size_t k = 0; k < datas.size() && k < static_cast<std::size_t>(kRowsPerPage) && first + k < list.size(); ++k) {
    const Entry& e = list[first + k];
    auto [name, country] = Split(e.DisplayName);
    if (auto* row = datas[k].get()) {
      row->Initialize(0, e.Position + 1, CountryCode::Get().GetIcon(country), name, engine::format(texts_.level, e.StatValue),
                      fiveColors);
      row->gameObject().setActive(true);
    }
  }
}

void RankingPopup::ShowWarning(const char* text) {
  if (!txtWarning) return;
  txtWarning->setText(text);
  txtWarning->gameObject().setActive(true);
}

void RankingPopup::Refresh() {
  const bool onWorld = OnWorldTab();
  // Also true on page 0 of an empty ranking (0 >= 0). This branch returns before AfterAnswer; when
  // a reply led here, ShowAnswered still calls it.
  if (_currentPage >= _pageCount) {
    SetActive(btnNextPage, false);
    ShowWarning(kEndOfList);
    SetActive(fetchObj, false);
    SetActive(btnBackPage, _currentPage != 0);
    return;
  }
  if (onWorld) {
    SetActive(btnBackPage, _currentPage != 0);
    // Still shown on the last loaded page: there it asks for more.
    SetActive(btnNextPage, _currentPage < _pageCount);
  }
  ShowRows(_globalPlayers, static_cast<std::size_t>(_currentPage) * kRowsPerPage);
  if (txtCurrentPage) txtCurrentPage->setText(engine::format(texts_.page, _currentPage + 1));
  AfterAnswer();
}

void RankingPopup::OnNextPage() {
  SetActive(txtWarning, false);
  if (!OnWorldTab()) {
    NextCountryPage();
    return;
  }
  // One batch at a time: a second press while one is out would only ask for the same rows.
  if (!_isFetchDone) return;
  ++_currentPage;
  const auto count = _globalPlayers.size();
  // True on stepping off the loaded pages: 95 entries make 10 pages, so page index 10 gives 100 >=
  // 95 and the request starts at 95.
  if (_currentPage == _pageCount && static_cast<std::size_t>(_currentPage) * kRowsPerPage >= count && count > 0) {
    // Cleared before Request, whose onError may run at once and set it again; clearing it
    // afterwards would leave Next blocked.
    _isFetchDone = false;
    SetActive(leaderboardContentObj, false);
    SetActive(fetchObj, true);
    // From the loaded count, so a ranking that grew meanwhile leaves no gap.
    Request(static_cast<int>(count), [](RankingPopup& p, const std::vector<Entry>& r) { p.CallbackGetNextDataLeaderBoard(r); },
            [](RankingPopup& p) {
              p._isFetchDone = true;
              // Undone before RequestFailed, which reads _currentPage to decide on the Back
              // button.
              --p._currentPage;  // Next asks again
              p.RequestFailed();
            });
    return;
  }
  Refresh();
}

// After a first 100, a batch with nothing new leaves _pageCount at 10, so page index 10 gets the
// end warning; 100 new entries raise it to 20 and the page shows entries 100 to 109.
void RankingPopup::CallbackGetNextDataLeaderBoard(const std::vector<Entry>& result) {
  _isFetchDone = true;
  UpdateGlobalLb(result);
  Refresh();
  ShowAnswered();
}

void RankingPopup::ShowAnswered() {
  SetActive(fetchObj, false);
  AfterAnswer();
  if (txtName) {
    // Turned off so that markup typed into a user name appears as plain characters.
    txtName->richText = false;
    txtName->setText(Data::UserName());
  }
  ShowOwnRank();
  if (txtCurrentPage) txtCurrentPage->setText(engine::format(texts_.page, _currentPage + 1));
}

void RankingPopup::RequestFailed() {
  SetActive(fetchObj, false);
  SetActive(leaderboardContentObj, false);
  ShowWarning(kLoadFailed);
  if (OnWorldTab()) {
    // Next doubles as the retry once something is loaded; after a failed first batch neither page
    // button shows.
    SetActive(btnNextPage, !_globalPlayers.empty());
    SetActive(btnBackPage, _currentPage != 0);
  }
}

void RankingPopup::OnBackPage() {
  SetActive(txtWarning, false);
  if (!OnWorldTab()) {
    BackCountryPage();
    return;
  }
  // Earlier pages are already in _globalPlayers, so going back needs no request.
  if (_currentPage > 0) {
    --_currentPage;
    Refresh();
  }
}

void RankingPopup::OnBackButtonPressed() {
  if (_actionBack) _actionBack();
}

void RankingPopup::update() {
  auto shown = [](auto& ref) { return ref && ref->gameObject().activeSelf(); };
  const bool rows = leaderboardContentObj && leaderboardContentObj->activeSelf();
  const bool spinning = fetchObj && fetchObj->activeSelf();
  // Keeps the screen from staying blank: with rows, spinner and warning all off, the spinner comes
  // on.
  if (!rows && !spinning && !shown(txtWarning)) SetActive(fetchObj, true);
  if (HidesWarningOverRows() && rows && shown(txtWarning)) SetActive(txtWarning, false);
}

void RankingPopup::onDisable() {
  SetActive(fetchObj, false);
  for (auto& row : datas)
    if (row && row->countryIcon) row->countryIcon->gameObject().setActive(false);
  // Whatever is still out belongs to this opening and is dropped when it comes back.
  ++_opening;
  // The reply that would have set this is now dropped; left false, it would make Next do nothing
  // until another Initialized.
  _isFetchDone = true;
}
