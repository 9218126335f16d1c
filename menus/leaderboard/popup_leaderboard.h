#pragma once
// The main leaderboard of "VELGARD_LB" (each named player's level + 1): the world tab pages
// through the ranking; the country tab shows the loaded players whose display name carries the
// player's own country, first fetching up to five more batches of 100 when it has too few of them.
// Closing the screen ends the country fetch.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "menus/leaderboard/ranking_popup.h"

class PopupLeaderboard : public RankingPopup {
  VG_COMPONENT(PopupLeaderboard)
 public:
  static constexpr const char* kNotEnoughData = "数据不足，无法立即显示！";
  static constexpr int kCountryBatches = 5;
  // The country tab fetches while the loaded part holds at most this many of the country...
  static constexpr std::size_t kFewCountryPlayers = 9;
  // ...and less than this much of the ranking is loaded.
  static constexpr std::size_t kFetchLimit = 1000;

  PopupLeaderboard();

  Button btnWorld, btnCountry;
  engine::Ref<engine::Label> txtWorld, txtCountry;
  engine::AssetKey worldSelect, worldDeSelect;
  engine::Color colorUnSelectTab{0.55f, 0.45f, 0.38f, 1};

  void Initialized(Action actionBack);
  void OnWorldButtonPressed();
  void OnCountryButtonPressed();
  void SetStatusButtonCountry(bool state);
  void SetStatusButtonWorld(bool state);

  // _countryPlayers = the loaded entries of that country, in rank order (no display name: "US").
  void FilterCountry(const std::string& countryCode);
  bool IsFetchCountryDone() const;
  void RefreshLocal();
  void UpdateWorldTap() override;

  bool IsWorldTab() const { return _isWorldTab; }
  const std::vector<Entry>& CountryPlayers() const { return _countryPlayers; }
  int CurrentCountryPage() const { return _currentCountryPage; }
  int CountryPageCount() const { return _countryPageCount; }

  void visit(engine::FieldVisitor& v) override;
  void onDisable() override;

 protected:
  bool OnWorldTab() const override { return _isWorldTab; }
  void AfterAnswer() override { SetStatusButtonCountry(true); }
  void NextCountryPage() override;
  void BackCountryPage() override;
  bool HidesWarningOverRows() const override { return true; }

 private:
  engine::Routine CountryTab();
  engine::Routine FetchMore500Entry();
  void ShowTabs(bool world);

  int _currentCountryPage = 0;
  std::vector<Entry> _countryPlayers;
  bool _isWorldTab = true;
  int _countryPageCount = 0;
  std::array<bool, kCountryBatches> _stamps{};
  // Stands for the fetch's cancellation: a new fetch or a closing raises it, and a fetch whose
  // value it no longer is ends.
  std::uint64_t _source = 0;
  int _indexFetch = 0;
  bool _fetchFailed = false;
  engine::RoutineHandle _countryTab;
};
