#pragma once
// What the three ranking screens share: a ranking of the backend read 100 entries at a time and
// shown ten rows a page, with the player's own rank, a page number and an end-of-list warning.
// The main leaderboard (PopupLeaderboard) adds its country tab; the event rankings
// (PopupRankLunarNewYear, PopupRankValentine) are this world view alone, with their own
// statistic and texts.
//
// Every reply is checked before it touches the screen: one that belongs to an earlier opening, or
// arrives after the screen closed, is dropped; rows already loaded are never appended again (an
// entry is taken only past the last loaded position, and each player once). A failed request ends
// the loading indicator with a message instead of leaving it spinning.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/playfab_client.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "menus/leaderboard/leaderboard_element.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class RankingPopup : public Forgeline::UniUI::UniPopupBase {
 public:
  using Action = std::function<void()>;
  using Button = engine::Ref<Forgeline::UniUI::UniButton>;
  using Entry = PlayerLeaderboardEntry;

  static constexpr int kRowsPerPage = 10;
  static constexpr int kBatch = 100;
  static constexpr const char* kEndOfList = "With nothing to show\nYou have reached the end of the rankings";
  static constexpr const char* kLoadFailed = "排行榜加载失败\nThe rankings could not be loaded";

  // What tells the screens apart.
  struct Texts {
    std::string_view statistic;
    const char* page;       // "{0}": the 1-based page
    const char* rank;       // "{0}": the 1-based rank
    const char* rankNone;   // the player is not among the loaded entries
    const char* level;      // "{0}": the statistic's value
    const char* emptyName;  // a random number follows it
  };

  Button btnBack, btnNextPage, btnBackPage;
  engine::Ref<engine::GameObject> leaderboardContentObj, fetchObj;
  engine::Ref<engine::Label> txtName, txtRank, txtCurrentPage, txtWarning;
  std::vector<engine::Ref<LeaderboardElement>> datas;
  std::vector<engine::Color> fiveColors;

  // Reads the first 100 entries again and shows page 1 of the world view.
  void Initialized(Action actionBack);
  void OnBackButtonPressed();
  void OnNextPage();
  void OnBackPage();

  // The first answer of an opening; UpdateData without a result shows the loaded list again.
  void CallbackResult(const std::vector<Entry>& result);
  void UpdateData(const std::vector<Entry>* result);
  // A further batch of the world view.
  void CallbackGetNextDataLeaderBoard(const std::vector<Entry>& result);
  // Appends the entries that are new, recounts the pages; answers how many were taken.
  std::size_t UpdateGlobalLb(const std::vector<Entry>& result);
  void Refresh();
  virtual void UpdateWorldTap();

  // (name, country code) of a display name "name_CC"; see the .cpp for the rules.
  std::pair<std::string, std::string> Split(const std::string& displayName) const;
  static std::pair<std::string, std::string> Split(const std::string& displayName, std::string_view emptyName);

  const std::vector<Entry>& GlobalPlayers() const { return _globalPlayers; }
  int CurrentPage() const { return _currentPage; }
  int PageCount() const { return _pageCount; }
  bool IsFetchDone() const { return _isFetchDone; }

  void visit(engine::FieldVisitor& v) override;
  void update() override;
  void onDisable() override;

 protected:
  explicit RankingPopup(Texts texts) : texts_(texts) {}

  // The tab the page buttons follow; the event rankings have the world view only.
  virtual bool OnWorldTab() const { return true; }
  // After an answer has been shown (the country tab becomes usable).
  virtual void AfterAnswer() {}
  // The spinner up, the rows, page buttons and rank hidden, the page count back at 1.
  void ShowFetching();
  // The page buttons on the country tab.
  virtual void NextCountryPage() {}
  virtual void BackCountryPage() {}
  // The main leaderboard hides its warning whenever the rows show.
  virtual bool HidesWarningOverRows() const { return false; }
  // The rows a page shows are filled from `list` starting at `first`.
  void ShowRows(const std::vector<Entry>& list, std::size_t first);
  void HideRows();
  void ShowOwnRank();
  // After an answer: the spinner off, the player's name, own rank and page shown.
  void ShowAnswered();
  void ShowWarning(const char* text);
  // Sends one request of `kBatch` entries from `start`; `onResult` runs only for a reply to this
  // opening while the screen is open, `onError` likewise.
  void Request(int start, std::function<void(RankingPopup&, const std::vector<Entry>&)> onResult,
               std::function<void(RankingPopup&)> onError);
  // Ends the loading indicator with the failure message.
  void RequestFailed();

  Texts texts_;
  Action _actionBack;
  int _currentPage = 0;
  std::vector<Entry> _globalPlayers;
  int _pageCount = 0;
  bool _isFetchDone = true;
  // Raised by every opening and every closing: replies carry the value they were sent under.
  std::uint64_t _opening = 0;

 private:
  std::set<std::string, std::less<>> _loadedIds;
};
