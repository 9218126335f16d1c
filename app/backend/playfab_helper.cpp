/*
 * Logs the player in, keeps the player id and display name in step with the backend, and moves the
 * whole profile to or from it as a cloud record. start() requests the login; its answer sets the
 * status flags and may lead to a profile fetch, then to a routine that sends the name once the
 * country is known. Every login replaces client_, and attempt_ marks which custom-id login an
 * answer belongs to. The Facebook path runs from login to user data, which is uploaded anew,
 * refused, or offered in a dialog leading to Restore or SaveUserData.
 */
#include "app/backend/playfab_helper.h"

#include <charconv>

#include "app/backend/backend_settings.h"
#include "app/bridge/bridge_data.h"
#include "app/backend/cloud_restore_screens.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

VG_REGISTER_COMPONENT(PlayfabHelper);

namespace {
// Asks whether to restore the server's data to the device, and warns that the device's data will
// be overwritten.
constexpr std::string_view kRestoreMessage = "你是否要将数据从服务器恢复到设备?\n\n设备中的数据将被覆盖";
// Column headings: "server data" and "device data".
constexpr std::string_view kServerColumn = "服務器數據", kDeviceColumn = "設備數據";

// The custom id is the account's only secret; an answer that echoes it (or a proxy's error page
// that quotes the request) must not carry it into the log.
std::string withoutSecret(std::string text, const std::string& secret) {
  // An empty secret would match at every position, and the loop below would insert stars without
  // end.
  if (secret.empty()) return text;
  // The search resumes behind the three stars just written, so a secret that itself matches stars
  // cannot loop. With secret "ab12", "id=ab12!" becomes "id=***!" and the search goes on at index
  // 6.
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}
}  // namespace

void PlayfabHelper::start() { RequestLogin(); }

void PlayfabHelper::visit(engine::FieldVisitor& v) {
  Singleton::visit(v);
  engine::field(v, "titleId", titleId);
}

// Settings are read afresh each time, so a change takes effect at the next login. The component's
// titleId only fills a blank one.
void PlayfabHelper::newClient() {
  BackendSettings s = BackendSettings::Current();
  if (s.titleId.empty()) s.titleId = titleId;
  client_ = std::make_unique<PlayfabClient>(std::move(s));
}

// Do not keep the returned reference across a login: newClient destroys the object behind it.
PlayfabClient& PlayfabHelper::Client() {
  if (!client_) newClient();
  return *client_;
}

// attempt_ is left alone, so a login still under way passes its check later and sets the flags
// again.
void PlayfabHelper::ResetRun() {
  StatusLogin = false;
  CompletedRun = false;
}

void PlayfabHelper::RequestLogin() {
  StatusLogin = false;
  CompletedRun = false;
  newClient();
  if (!client_->online()) engine::log::info("backend: no address set; playing offline");
  // If a second login starts while the first is pending, attempt_ becomes 2 and the answer that
  // captured 1 is dropped.
  const std::uint64_t attempt = ++attempt_;
  loginPending_ = true;
  engine::Ref<PlayfabHelper> self(this);
  client_->LoginWithCustomID(
      Data::CustomId(), true,
      [self, attempt](const LoginResult& r) {
        // A stale answer must leave before touching loginPending_, which by then describes the
        // newer attempt.
        if (!self || self->attempt_ != attempt) return;
        self->loginPending_ = false;
        self->StatusLogin = true;
        self->CompletedRun = true;
        // The flags are set first: the login counts as finished without waiting for the profile.
        self->afterLogin(attempt, r.PlayFabId);
      },
      [self, attempt](const PlayFabError& e) {
        if (!self || self->attempt_ != attempt) return;
        self->loginPending_ = false;
        self->StatusLogin = false;
        self->CompletedRun = true;
        // Playing offline by choice (no backend address) is not a failure worth a warning.
        const std::string report = withoutSecret(e.GenerateErrorReport(), Data::CustomId());
        if (e.Error == "Offline")
          engine::log::info("backend: not logged in: {}", report);
        else
          engine::log::warn("backend: login failed: {}", report);
      });
}

void PlayfabHelper::afterLogin(std::uint64_t attempt, const std::string& loginId) {
  // With no name to send and an id already stored, the profile has nothing to add. An empty name
  // with an empty id still goes on, to get the id.
  if (Data::UserName().empty() && !Data::PlayerId().empty()) return;
  engine::Ref<PlayfabHelper> self(this);
  client_->GetPlayerProfile(
      [self, attempt, loginId](const PlayerProfile& p) {
        // The login's attempt number is checked again here, so a profile fetched for an older
        // login cannot overwrite the player id.
        if (!self || self->attempt_ != attempt) return;
        // A new player's answer may hold no profile; the id is the one the login gave.
        Data::PlayerId(p.PlayerId.empty() ? loginId : p.PlayerId);
        // Read when the answer arrives, not when the request is sent, so a name entered in between
        // is used. A display name the backend already holds is not replaced.
        std::string name = Data::UserName();
        if (p.DisplayName.empty() && !name.empty()) self->startRoutine(self->SendDisplayNameWhenCountryKnown(name));
      },
      nullptr);
}

// A display name carries the country for good, so it waits until the detection has settled.
engine::Routine PlayfabHelper::SendDisplayNameWhenCountryKnown(std::string name) {
  // A missing bridge counts as settled, or the routine would wait for as long as there is none;
  // countryCode() then falls back to the saved code. The bridge is looked up at each test because
  // it may go away during the wait.
  engine::WaitUntil settled{[] {
    auto* b = BridgeData::Instance();
    return !b || b->CountryKnown();
  }};
  co_await std::move(settled);
  UpdateUserDisplayName(name, countryCode(), nullptr, nullptr);
}

std::string PlayfabHelper::countryCode() {
  if (auto* b = BridgeData::Instance()) return b->GetCountryCode();
  std::string saved = Data::UserCountryCode();
  return saved.empty() ? "US" : saved;
}

void PlayfabHelper::UpdateUserDisplayName(std::string_view newName, std::string_view countryCode,
                                          PlayfabClient::Result<std::string> resultCallback,
                                          PlayfabClient::Error errorCallback) {
  // Name "Ann" with country "US" is sent as "Ann_US".
  Client().UpdateUserTitleDisplayName(std::string(newName) + "_" + std::string(countryCode), std::move(resultCallback),
                                      std::move(errorCallback));
}

void PlayfabHelper::SubmitScore(int score, std::string_view nameTable, PlayfabClient::Done callbackResult,
                                PlayfabClient::Error callbackError) {
  Client().UpdatePlayerStatistics({{std::string(nameTable), score}}, std::move(callbackResult),
                                  std::move(callbackError));
}

void PlayfabHelper::RequestLeaderboard(std::string_view nameTable,
                                       PlayfabClient::Result<std::vector<PlayerLeaderboardEntry>> callbackResult,
                                       PlayfabClient::Error callbackError, int startPosition, int maxResultQuery) {
  // The start is a zero-based rank: the defaults 0 and 100 ask for positions 0 to 99.
  Client().GetLeaderboard(nameTable, startPosition, maxResultQuery, std::move(callbackResult), std::move(callbackError));
}

void PlayfabHelper::FacebookLogin(std::string_view tokenId, std::function<void()> actionCompleted, bool isBackup,
                                  std::function<void()> funcLogin) {
  StatusLogin = false;
  CompletedRun = false;
  newClient();
  _actionCompleted = std::move(actionCompleted);
  _funcLogin = std::move(funcLogin);
  // Kept in a member because it is needed only when the user data has arrived, to lay out the
  // dialog.
  _isBackup = isBackup;
  engine::Ref<PlayfabHelper> self(this);
  client_->LoginWithFacebook(
      tokenId, true,
      [self](const LoginResult& r) {
        if (!self) return;
        if (self->_actionCompleted) self->_actionCompleted();
        self->LoadUserData(r.PlayFabId);
      },
      nullptr);
}

void PlayfabHelper::LoadUserData(std::string_view id) {
  engine::Ref<PlayfabHelper> self(this);
  Client().GetUserData(
      id,
      [self](const std::map<std::string, std::string>& data) {
        if (!self || data.empty()) return;
        // -1 stands for "no first part stored" and leads to the upload below.
        int serverVersion = -1;
        if (auto it = data.find(std::string(CloudRecord::kPart1)); it != data.end()) {
          // The version is the text before the first underscore, "12" in "12_3_7"; without an
          // underscore the whole string is taken.
          std::string_view first = std::string_view(it->second).substr(0, it->second.find('_'));
          auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), serverVersion);
          // from_chars stops quietly at the first non-digit, so the end pointer is compared too:
          // "12x" would otherwise pass as 12. The error code covers text with no number and values
          // too large for int.
          if (ec != std::errc() || p != first.data() + first.size() || first.empty()) {
            engine::log::error("cloud record refused, the profile stays as it is: data_part1 field 0 (DataVersion): "
                               "not a whole number \"{}\"",
                               first.substr(0, 40));
            return;
          }
        }
        if (serverVersion == -1) {
          self->SaveUserData();
          return;
        }
        std::string error;
        // The whole record is decoded before anything local changes, so a damaged one cannot leave
        // a half-restored profile.
        auto record = CloudRecord::Decode(data, &error);
        if (!record) {
          engine::log::error("cloud record refused, the profile stays as it is: {}", error);
          return;
        }
        auto* screens = CloudRestoreScreens::Current();
        if (!screens) {
          engine::log::warn("cloud record: no dialog to offer it in; nothing restored");
          return;
        }
        const bool backup = self->_isBackup;
        CloudRestoreScreens::Comparison c;
        c.message = std::string(kRestoreMessage);
        c.title = backup ? "备份数据" : "恢复数据";
        // The left column is the source and the right one the target: device to server for a
        // backup, server to device for a restore.
        c.titleRight = std::string(backup ? kServerColumn : kDeviceColumn);
        c.titleLeft = std::string(backup ? kDeviceColumn : kServerColumn);
        c.serverLevel = record->part1->currentLevel;
        c.serverCoin = record->part1->currentCoin;
        c.serverTotalSkin = record->SkinCount();
        c.isBackup = backup;
        // The record is copied into the action because the decoded one ends with this callback,
        // before the player chooses.
        screens->ShowOkCloseNotification(
            [self, rec = *record, serverVersion] {
              if (self) self->Restore(rec, serverVersion);
            },
            [self] {
              if (self) self->SaveUserData();
            },
            c);
      },
      [](const PlayFabError& e) { engine::log::error("{}", e.GenerateErrorReport()); });
}

void PlayfabHelper::SaveUserData() {
  // Saved first, so that the record built from the profile below includes the controller's current
  // lists.
  if (DataController::instance) DataController::instance->SaveData();
  Client().UpdateUserData(
      CloudRecord::FromProfile().Encode(), [] { Data::DataVersion(Data::DataVersion() + 1); },
      [](const PlayFabError& e) { engine::log::error("ERROR:{}", e.ErrorMessage); });
}

engine::Task<void> PlayfabHelper::Restore(CloudRecord record, int serverVersion) {
  // The profile must be written before LoadByServer and the menu texts, which work from the
  // restored values.
  record.ApplyToProfile(serverVersion);
  if (DataController::instance) DataController::instance->LoadByServer();
  auto* screens = CloudRestoreScreens::Current();
  if (screens) {
    // Levels are stored from zero and shown from one: index 0 reads "等级 1".
    screens->SetMenuTexts(engine::format("等级 {0}", Utils::CurrentLevel() + 1), engine::format("{0}", Utils::currentCoin));
    screens->SetActiveBlock(true);
  }
  // A failed template load is logged and skipped, so the cover always comes down again.
  if (auto* bridge = BridgeData::Instance()) {
    try {
      auto loaded = co_await bridge->GetLevel(Utils::CurrentLevel());
      // Looked up again, since the bridge may have gone while the load was awaited.
      if (auto* b = BridgeData::Instance(); b && loaded.level) {
        b->nextLevelLoaded = {loaded.level, loaded.index};
        // Both slots get the restored level, as at boot, so neither keeps a template from the
        // replaced progress.
        b->previousLevelLoaded = b->nextLevelLoaded;
      }
    } catch (const std::exception& e) {
      engine::log::error("cloud restore: level template: {}", e.what());
    }
  }
  if (auto* bridge = BridgeData::Instance()) {
    // A separate try block, so a failed level load does not stop the room from loading.
    try {
      auto room = co_await bridge->GetRoom(Utils::CurrentMenuRoom());
      if (auto* b = BridgeData::Instance(); b && room) b->menuRoomPrefab = room;
    } catch (const std::exception& e) {
      engine::log::error("cloud restore: room template: {}", e.what());
    }
  }
  // The screens found before the awaits may be gone by now, so the pointer is fetched anew. The
  // room is shown again before the cover is lifted.
  if ((screens = CloudRestoreScreens::Current())) {
    screens->ShowMenuRoomAgain();
    screens->SetActiveBlock(false);
  }
  engine::log::info("cloud restore: done (level index {}, coins {})", Utils::CurrentLevel(), Utils::currentCoin);
}
