#pragma once
// PlayfabHelper: the game's client of the online backend. It logs the player in with the
// device's custom id when its object starts, records the backend's player id and, for a player
// with a name, the display name "<name>_<country>"; it submits statistics and reads leaderboards;
// and it can upload the whole profile as the four-string cloud record and restore it (reached only
// through the Facebook login, which nothing starts). All calls are made and answered on the main
// thread; with no backend address set every call fails at the next update and the game plays on.
//
//   {"type": "PlayfabHelper", "dontDestroy": true, "titleId": ""}
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/cloud_record.h"
#include "app/backend/playfab_client.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "foundation/singleton.h"

class PlayfabHelper : public Singleton<PlayfabHelper> {
  VG_COMPONENT(PlayfabHelper)
 public:
  static constexpr std::string_view nameTableLeaderboard = "VELGARD_LB";
  static constexpr std::string_view nameTableEvent1 = "VELGARD_LB_EVENT1";  // Lunar New Year; only read
  static constexpr std::string_view nameTableEvent2 = "VELGARD_LB_EVENT2";  // Valentine

  static std::string_view NameTableLeaderboard() { return nameTableLeaderboard; }
  static std::string_view NameTableEvent1() { return nameTableEvent1; }
  static std::string_view NameTableEvent2() { return nameTableEvent2; }

  // The backend title; used when the settings name none.
  std::string titleId;
  // The last login attempt succeeded / has finished either way.
  bool StatusLogin = false;
  bool CompletedRun = false;

  void start() override;

  // Clears both flags and logs in with Data::CustomId(), creating the account when needed. On
  // success, when a name is stored or no player id is, fetches the profile: stores its player id
  // and, when the backend has no display name but the player has a name, sends
  // "<name>_<country>" once the country is settled.
  void RequestLogin();
  // Clears both flags; cancels nothing.
  void ResetRun();
  // A login attempt was started and its answer has not come yet (ResetRun does not change this).
  bool LoginPending() const { return loginPending_; }
  void UpdateUserDisplayName(std::string_view newName, std::string_view countryCode,
                             PlayfabClient::Result<std::string> resultCallback, PlayfabClient::Error errorCallback);
  void SubmitScore(int score, std::string_view nameTable, PlayfabClient::Done callbackResult,
                   PlayfabClient::Error callbackError);
  void RequestLeaderboard(std::string_view nameTable,
                          PlayfabClient::Result<std::vector<PlayerLeaderboardEntry>> callbackResult,
                          PlayfabClient::Error callbackError, int startPosition = 0, int maxResultQuery = 100);

  // The social login leading to the cloud record: on success runs actionCompleted, then
  // LoadUserData with the login's player id. Both flags stay false either way.
  void FacebookLogin(std::string_view tokenId, std::function<void()> actionCompleted, bool isBackup,
                     std::function<void()> funcLogin);
  // Fetches the player's user data: no record yet uploads the local profile; a record that reads
  // in full is offered in the comparison dialog (restore or back up); one that does not is
  // refused and logged, and the profile stays as it is.
  void LoadUserData(std::string_view id);
  // Saves the data controller's lists, then uploads the cloud record; success raises the data
  // version, failure logs "ERROR:" and the message.
  void SaveUserData();
  // The restore action: writes the record back, reloads the lists, refreshes the menu and hands
  // the bridge the level and room templates of the restored progress behind the blocking cover.
  engine::Task<void> Restore(CloudRecord record, int serverVersion);

  // The client (made from the current settings on first use and at every login).
  PlayfabClient& Client();

  void visit(engine::FieldVisitor& v) override;

 private:
  void newClient();
  void afterLogin(std::uint64_t attempt, const std::string& loginId);
  engine::Routine SendDisplayNameWhenCountryKnown(std::string name);
  static std::string countryCode();

  std::unique_ptr<PlayfabClient> client_;
  std::uint64_t attempt_ = 0;  // an answer to an older login is ignored
  bool loginPending_ = false;
  std::function<void()> _actionCompleted;
  std::function<void()> _funcLogin;  // kept for the social login's caller; never called
  bool _isBackup = false;
};
