/*
 * Adds a country tab to the world ranking that RankingPopup loads and pages. The country list is
 * filtered out of _globalPlayers; when it comes out short, CountryTab has FetchMore500Entry append
 * further batches and filters again before RefreshLocal draws the page. _source numbers the
 * current fetch, and a changed number tells a waiting one to end. _stamps records which batches
 * are answered, and _isWorldTab decides which tab button reacts.
 */
#include "menus/leaderboard/popup_leaderboard.h"

#include "app/backend/playfab_helper.h"
#include "app/profile/data.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "menus/screen_wiring.h"

VG_REGISTER_COMPONENT(PopupLeaderboard);

using screen_wiring::Rewire;
using screen_wiring::SetActive;

namespace {
constexpr RankingPopup::Texts kTexts{PlayfabHelper::nameTableLeaderboard, "页: {0}", "全球排名: {0}", "全球排名: 100+",
                                     "Lv {0}", "空的"};
constexpr const char* kCountryRank = "国家排名: {0}";
constexpr const char* kCountryRankNone = "国家排名: 100+";

void face(const RankingPopup::Button& b, const engine::AssetKey& sprite) {
  if (!b) return;
  if (auto* img = b->gameObject().getComponent<engine::Image>()) img->setSprite(sprite);
}
void tint(const engine::Ref<engine::Label>& l, engine::Color c) {
  if (l) l->setColor(c);
}
}  // namespace

PopupLeaderboard::PopupLeaderboard() : RankingPopup(kTexts) {}

void PopupLeaderboard::visit(engine::FieldVisitor& v) {
  RankingPopup::visit(v);
  using engine::field;
  field(v, "btnWorld", btnWorld);
  field(v, "btnCountry", btnCountry);
  field(v, "txtWorld", txtWorld);
  field(v, "txtCountry", txtCountry);
  field(v, "worldSelect", worldSelect);
  field(v, "worldDeSelect", worldDeSelect);
  field(v, "colorUnSelectTab", colorUnSelectTab);
}

void PopupLeaderboard::SetStatusButtonCountry(bool state) {
  if (btnCountry) btnCountry->setInteractable(state);
}

void PopupLeaderboard::SetStatusButtonWorld(bool state) {
  if (btnWorld) btnWorld->setInteractable(state);
}

void PopupLeaderboard::Initialized(Action actionBack) {
  SetStatusButtonCountry(false);
  // A country routine from an earlier showing could still be waiting; it is stopped before the
  // base starts over, so it cannot draw into the new showing.
  if (_countryTab.running()) stopRoutine(_countryTab);
  Rewire(btnWorld, *this, [this] { OnWorldButtonPressed(); });
  Rewire(btnCountry, *this, [this] { OnCountryButtonPressed(); });
  RankingPopup::Initialized(std::move(actionBack));
}

void PopupLeaderboard::ShowTabs(bool world) {
  tint(txtWorld, world ? engine::Color::white() : colorUnSelectTab);
  tint(txtCountry, world ? colorUnSelectTab : engine::Color::white());
  face(btnWorld, world ? worldSelect : worldDeSelect);
  face(btnCountry, world ? worldDeSelect : worldSelect);
}

void PopupLeaderboard::UpdateWorldTap() {
  _isWorldTab = true;
  ShowTabs(true);
  RankingPopup::UpdateWorldTap();
  SetStatusButtonCountry(false);
}

void PopupLeaderboard::OnWorldButtonPressed() {
  if (_isWorldTab) return;
  // The country tab may still be preparing; its steps must not land on the world tab.
  if (_countryTab.running()) stopRoutine(_countryTab);
  // The new number marks any country fetch begun earlier as outdated.
  ++_source;
  UpdateWorldTap();
  _currentPage = 0;
  UpdateData(nullptr);
}

void PopupLeaderboard::OnCountryButtonPressed() {
  // CountryTab sets _isWorldTab to false, so further presses do not start a second routine until
  // the world tab is back.
  if (!_isWorldTab) return;
  _countryTab = startRoutine(CountryTab());
}

void PopupLeaderboard::FilterCountry(const std::string& countryCode) {
  // Rebuilt from nothing, so CountryTab can filter again after a fetch without doubling rows. The
  // order of _globalPlayers is kept, which makes a position in this list the rank within the
  // country.
  _countryPlayers.clear();
  for (const auto& e : _globalPlayers) {
    // An empty display name splits to a made-up name of "US"; no random number is drawn for it.
    const std::string code = e.DisplayName.empty() ? "US" : Split(e.DisplayName).second;
    if (code == countryCode) _countryPlayers.push_back(e);
  }
}

bool PopupLeaderboard::IsFetchCountryDone() const {
  for (bool s : _stamps)
    if (!s) return false;
  return true;
}

engine::Routine PopupLeaderboard::CountryTab() {
  _isWorldTab = false;
  ShowTabs(false);
  // Off while the list is being prepared; RefreshLocal turns it on again as its last step, so the
  // routine has to end there.
  SetStatusButtonWorld(false);
  _currentCountryPage = 0;
  ShowFetching();
  const std::string country = Data::UserCountryCode();
  FilterCountry(country);
  _fetchFailed = false;
  // More is fetched only when the country has few rows and the loaded list is still under the
  // limit; otherwise the first filter stands.
  if (_countryPlayers.size() <= kFewCountryPlayers && _globalPlayers.size() < kFetchLimit) {
    co_await FetchMore500Entry();
    FilterCountry(country);
  }
  // Rounds up: at 10 rows a page, 21 players give (21 + 9) / 10 = 3 pages, and no players give 0.
  _countryPageCount = static_cast<int>((_countryPlayers.size() + kRowsPerPage - 1) / kRowsPerPage);
  if (_countryPlayers.empty()) ShowWarning(_fetchFailed ? kLoadFailed : kNotEnoughData);
  RefreshLocal();
}

engine::Routine PopupLeaderboard::FetchMore500Entry() {
  // Keeps its own number to compare after each wait: once _source moves on, the wait ends and the
  // fetch stops without asking for another batch.
  const std::uint64_t fetch = ++_source;
  _stamps.fill(false);
  // Each batch starts where the loaded list ends, so the batches run one after another and each
  // answer must be in before the next request.
  std::size_t start = _globalPlayers.size();
  for (int i = 0; i < kCountryBatches; ++i) {
    _indexFetch = i;
    Request(
        static_cast<int>(start),
        [i](RankingPopup& p, const std::vector<Entry>& r) {
          auto& self = static_cast<PopupLeaderboard&>(p);
          self.UpdateGlobalLb(r);
          self._stamps[static_cast<std::size_t>(i)] = true;
        },
        [](RankingPopup& p) {
          // A failed batch ends the fetch; the country tab shows what it has.
          auto& self = static_cast<PopupLeaderboard&>(p);
          self._fetchFailed = true;
          // Sets all stamps, not just this batch's, so the wait ends and IsFetchCountryDone
          // reports true; _fetchFailed is what tells this from success.
          self._stamps.fill(true);
        });
    engine::WaitUntil answered{[this, i, fetch] { return _stamps[static_cast<std::size_t>(i)] || _source != fetch; }};
    co_await std::move(answered);
    if (_source != fetch || _fetchFailed) co_return;
    // The end of the ranking: nothing new came.
    if (_globalPlayers.size() == start) {
      _stamps.fill(true);
      co_return;
    }
    start = _globalPlayers.size();
  }
}

void PopupLeaderboard::RefreshLocal() {
  if (!_isWorldTab) {
    // With 3 pages, page 0 shows only next, page 1 both and page 2 only back. With 0 pages both
    // stay hidden, as 0 < -1 is false.
    SetActive(btnBackPage, _currentCountryPage != 0);
    SetActive(btnNextPage, _currentCountryPage < _countryPageCount - 1);
  }
  if (_countryPlayers.empty()) {
    // No rows: the container stays hidden, so the message over it stays readable.
    SetActive(leaderboardContentObj, false);
    HideRows();
    SetActive(fetchObj, false);
  } else {
    // Page 2 at 10 rows a page starts at entry 20.
    ShowRows(_countryPlayers, static_cast<std::size_t>(_currentCountryPage) * kRowsPerPage);
  }
  if (txtRank) {
    const std::string me = Data::PlayerId();
    // The default text stands when the player is not in the filtered list or has no id; an empty
    // id is never matched against an entry.
    std::string text = kCountryRankNone;
    for (std::size_t k = 0; k < _countryPlayers.size(); ++k)
      if (!me.empty() && _countryPlayers[k].PlayFabId == me) {
        text = engine::format(kCountryRank, k + 1);
        break;
      }
    txtRank->setText(text);
  }
  SetActive(fetchObj, false);
  if (txtCurrentPage) txtCurrentPage->setText(engine::format(texts_.page, _currentCountryPage + 1));
  SetStatusButtonWorld(true);
}

void PopupLeaderboard::NextCountryPage() {
  // Pages count from 0: with 3 pages, page 2 gives 2 + 1 >= 3 and stays.
  if (_currentCountryPage + 1 >= _countryPageCount) return;
  ++_currentCountryPage;
  RefreshLocal();
}

void PopupLeaderboard::BackCountryPage() {
  if (_currentCountryPage > 0) {
    --_currentCountryPage;
    RefreshLocal();
  }
}

void PopupLeaderboard::onDisable() {
  RankingPopup::onDisable();
  // Outdates a country fetch still waiting when the popup is disabled.
  ++_source;
}
