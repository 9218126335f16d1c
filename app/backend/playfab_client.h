#pragma once
// The backend's Client REST API over the engine's HTTP client: POST {baseUrl}/Client/<Operation>
// with a JSON body; a login's session ticket (kept in memory only) goes as X-Authorization on the
// later calls. Every answer, success or failure, reaches its callback on the main thread at an
// update step, never inside the call. Answers are checked before use: a body that is not the
// backend's envelope, or lacks a field the caller reads, is an error, not a crash.
//
//   success: {"code": 200, "status": "OK", "data": {...}}
//   failure: {"code": 400, "status": "BadRequest", "error": "InvalidParams", "errorCode": 1000,
//             "errorMessage": "..."}
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/backend_settings.h"
#include "engine/core/data_reader.h"

struct PlayFabError {
  long HttpCode = 0;         // 0 when no answer arrived
  std::string Error;         // the backend's error name, or one of ours (see docs/backend.md)
  std::string ErrorMessage;  // for people
  // "<Error> (HTTP <code>): <message>", the text the download logs.
  std::string GenerateErrorReport() const;
};

struct LoginResult {
  std::string PlayFabId;
  bool NewlyCreated = false;
};

struct PlayerProfile {
  std::string PlayerId;
  std::string DisplayName;  // empty when none is set
};

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
};

struct PlayerLeaderboardEntry {
  std::string DisplayName;  // empty when the player has none
  int Position = 0;         // zero-based rank
  int StatValue = 0;
  std::string PlayFabId;
};

class PlayfabClient {
 public:
  template <class T>
  using Result = std::function<void(const T&)>;
  using Done = std::function<void()>;
  using Error = std::function<void(const PlayFabError&)>;

  explicit PlayfabClient(BackendSettings settings);
  ~PlayfabClient();

  const BackendSettings& settings() const { return settings_; }
  // A base URL is set: requests are sent at all.
  bool online() const { return !settings_.baseUrl.empty(); }
  bool loggedIn() const;
  void setTitleId(std::string id) { settings_.titleId = std::move(id); }

  void LoginWithCustomID(std::string_view customId, bool createAccount, Result<LoginResult> onResult, Error onError);
  void LoginWithFacebook(std::string_view accessToken, bool createAccount, Result<LoginResult> onResult,
                         Error onError);
  void GetPlayerProfile(Result<PlayerProfile> onResult, Error onError);
  void UpdateUserTitleDisplayName(std::string_view displayName, Result<std::string> onResult, Error onError);
  void UpdatePlayerStatistics(std::vector<StatisticUpdate> updates, Done onResult, Error onError);
  // Rows with display names and locations asked for.
  void GetLeaderboard(std::string_view statisticName, int startPosition, int maxResultsCount,
                      Result<std::vector<PlayerLeaderboardEntry>> onResult, Error onError);
  // Every entry of that player's user data, by key.
  void GetUserData(std::string_view playFabId, Result<std::map<std::string, std::string>> onResult, Error onError);
  void UpdateUserData(const std::map<std::string, std::string>& data, Done onResult, Error onError);

 private:
  struct Session;
  // `read` turns the answer's data object into the caller's result; it throws to reject it.
  void post(std::string_view operation, std::string body, bool needsTicket,
            std::function<void(const engine::DataNode& data)> read, Error onError);
  std::function<void(const engine::DataNode& data)> readLogin(Result<LoginResult> onResult);

  BackendSettings settings_;
  std::shared_ptr<Session> session_;
};
