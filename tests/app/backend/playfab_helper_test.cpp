// The backend client against the loopback backend over real HTTP on 127.0.0.1: login and the
// player id, the display name with the country, statistics and leaderboards, every way a login
// can fail, and the cloud record's upload, download and restore.
#include <gtest/gtest.h>

#include "app/bridge/bridge_data.h"
#include "app/backend/cloud_restore_screens.h"
#include "app/profile/data.h"
#include "app/profile/data_controller.h"
#include "app/profile/data_param.h"
#include "app/backend/playfab_helper.h"
#include "app/profile/utils.h"
#include "engine/prefs/prefs.h"
#include "tests/app/backend_fixture.h"

using velgard::backend::Fault;

namespace {

// The menus' screens as the cloud restore sees them.
class RecordingScreens : public CloudRestoreScreens {
 public:
  // Stays unset until the restore question is asked, so a test can also prove that it was not
  // asked.
  std::optional<Comparison> shown;
  // Kept and not run, so the test decides when the player answers the question and which way.
  std::function<void()> restore, backup;
  // Holds the states in call order, so a test can check that the block went on and then off, and
  // not just how it ended.
  std::vector<bool> blocks;
  std::string levelText, coinText;
  int roomShownAgain = 0;

  void ShowOkCloseNotification(std::function<void()> actionRestore, std::function<void()> actionBackup,
                               const Comparison& c) override {
    shown = c;
    restore = std::move(actionRestore);
    backup = std::move(actionBackup);
  }
  void SetMenuTexts(const std::string& level, const std::string& coin) override {
    levelText = level;
    coinText = coin;
  }
  void SetActiveBlock(bool state) override { blocks.push_back(state); }
  void ShowMenuRoomAgain() override { ++roomShownAgain; }
};

class PlayfabHelperTest : public app_test::BackendTest {
 protected:
  // The screens are installed globally, so they are removed here for derived fixtures too, before
  // the profile and the backend go down.
  void TearDown() override {
    CloudRestoreScreens::Install(nullptr);
    BackendTest::TearDown();
  }
  // The boot's long-lived services; the client logs in as it starts.
  PlayfabHelper& services() {
    spawn(R"({"name": "Services", "children": [
      {"name": "Bridge", "components": [{"type": "BridgeData", "dontDestroy": true}]},
      {"name": "Data", "components": [{"type": "DataController", "initCoin": 500}]},
      {"name": "Backend", "components": [{"type": "PlayfabHelper", "dontDestroy": true}]}]})");
    // The reference belongs to the current run. After a restart, call services() again and use the
    // new one.
    return *PlayfabHelper::Instance();
  }
  // CompletedRun becomes true after a failed login as well, so it only ends the wait; StatusLogin
  // then tells success from failure. A wait that runs out also gives false.
  bool loggedIn(PlayfabHelper& h) { return pumpUntil([&] { return h.CompletedRun; }) && h.StatusLogin; }
};

TEST_F(PlayfabHelperTest, FirstLoginCreatesTheAccountAndStoresThePlayerIdLaterOnesSkipTheProfile) {
  auto& h = services();
  // The answer needs at least one frame to arrive, so the run cannot be complete straight after
  // the spawn.
  EXPECT_FALSE(h.CompletedRun);
  ASSERT_TRUE(loggedIn(h));
  auto account = server_.accountByCustomId(Data::CustomId());
  ASSERT_TRUE(account);
  // The id is waited for separately: it comes from a profile request that follows the login, so it
  // may still be missing when the login completes.
  ASSERT_TRUE(pumpUntil([] { return !Data::PlayerId().empty(); }));
  EXPECT_EQ(Data::PlayerId(), account->playFabId);
  EXPECT_EQ(server_.calls("GetPlayerProfile"), 1);

  restart();  // same profile, next launch: a player id and no name
  auto& again = services();
  ASSERT_TRUE(loggedIn(again));
  // Gives an unwanted second profile request time to reach the server before the calls are
  // counted. The login count goes up to 2 while the profile count stays at 1.
  frames(10);
  EXPECT_EQ(server_.calls("LoginWithCustomID"), 2);
  EXPECT_EQ(server_.calls("GetPlayerProfile"), 1);
  // Both launches use the custom id kept in the profile, so the second login finds the same
  // account.
  EXPECT_EQ(server_.accountCount(), 1u);
}

TEST_F(PlayfabHelperTest, ANamedPlayerWithoutDisplayNameGetsNameUnderscoreDetectedCountry) {
  // Set before the services start, because the login begins as they do.
  Data::UserName("Ann");
  auto& h = services();
  BridgeData::Instance()->StartDetectCountry();  // the loopback answers "VN"
  ASSERT_TRUE(loggedIn(h));
  // The name reaches the server some time after the login, as a request of its own that also
  // depends on the detected country. A missing account or a blank name just keeps the wait going.
  ASSERT_TRUE(pumpUntil([&] {
    auto a = server_.accountByCustomId(Data::CustomId());
    return a && !a->displayName.empty();
  }));
  EXPECT_EQ(server_.accountByCustomId(Data::CustomId())->displayName, "Ann_VN");
  EXPECT_EQ(Data::UserCountryCode(), "VN");
}

TEST_F(PlayfabHelperTest, AnExistingDisplayNameIsLeftAlone) {
  Data::UserName("Ann");
  Data::UserCountryCode("VN");
  // The account exists before the first login, so that login finds a name already set. "Old_US"
  // differs from the "Ann_VN" the local profile would produce, so an overwrite would show.
  server_.addAccount(Data::CustomId(), "Old_US");
  auto& h = services();
  ASSERT_TRUE(loggedIn(h));
  ASSERT_TRUE(pumpUntil([] { return !Data::PlayerId().empty(); }));
  // A count of zero means little straight after the login; these frames leave time for a rename
  // request to be made.
  frames(20);
  EXPECT_EQ(server_.calls("UpdateUserTitleDisplayName"), 0);
  EXPECT_EQ(server_.accountByCustomId(Data::CustomId())->displayName, "Old_US");
}

TEST_F(PlayfabHelperTest, ScoresRankDescendingFromPositionZeroAndANamelessRowHasAnEmptyName) {
  std::string bob = server_.addAccount("bob", "Bob_US");
  std::string anon = server_.addAccount("anon");
  server_.setStatistic(bob, "VELGARD_LB", 50);
  server_.setStatistic(anon, "VELGARD_LB", 120);
  auto& h = services();
  ASSERT_TRUE(loggedIn(h));

  bool submitted = false;
  // A fresh profile is at level 0, so this submits 81, which lands between the 120 and the 50 set
  // above. The player has no name, hence the second blank name in the expected rows.
  h.SubmitScore(Utils::CurrentLevel() + 81, PlayfabHelper::NameTableLeaderboard(), [&] { submitted = true; },
                [](const PlayFabError& e) { FAIL() << e.GenerateErrorReport(); });
  ASSERT_TRUE(pumpUntil([&] { return submitted; }));

  struct Case {
    int start, max;
    std::vector<std::pair<std::string, int>> rows;  // display name, value; positions follow from start
  };
  // The first case reads the whole board, the second cuts out the middle row (start 1, one row),
  // and the third starts past the three rows and must give an empty list, not an error.
  const std::vector<Case> cases = {
      {0, 100, {{"", 120}, {"", 81}, {"Bob_US", 50}}},
      {1, 1, {{"", 81}}},
      {3, 10, {}},
  };
  for (const auto& c : cases) {
    std::optional<std::vector<PlayerLeaderboardEntry>> got;
    h.RequestLeaderboard(
        PlayfabHelper::NameTableLeaderboard(), [&](const std::vector<PlayerLeaderboardEntry>& r) { got = r; },
        [](const PlayFabError& e) { FAIL() << e.GenerateErrorReport(); }, c.start, c.max);
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), c.rows.size()) << "from " << c.start;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ((*got)[i].DisplayName, c.rows[i].first);
      EXPECT_EQ((*got)[i].StatValue, c.rows[i].second);
      // Positions count from the top of the board and not from the start of the page: the single
      // row of the second case has position 1.
      EXPECT_EQ((*got)[i].Position, c.start + static_cast<int>(i));
    }
  }
  std::optional<std::vector<PlayerLeaderboardEntry>> event;
  // The score above went to the other table, so this one has no rows, and its answer is still a
  // success.
  h.RequestLeaderboard(PlayfabHelper::NameTableEvent1(), [&](const auto& r) { event = r; }, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return event.has_value(); }));
  EXPECT_TRUE(event->empty());
}

TEST_F(PlayfabHelperTest, UnreachableFailingOrGarbledBackendsLeaveStatusLoginFalseAndTheGamePlaying) {
  auto& h = services();
  // Starting from a successful login means that each failure has to clear a StatusLogin that was
  // true, not merely leave it false.
  ASSERT_TRUE(loggedIn(h));
  struct Case {
    const char* what;
    std::string url;
    Fault fault;
    int timeoutMs;
  };
  // The stalled case has a time-out of 300 ms, since it can only end by timing out; the other
  // cases fail for their own reasons within the usual 3000.
  const std::vector<Case> cases = {
      {"closed port", closedPortUrl(), Fault::None, 3000},
      {"HTTP 500", server_.url(), Fault::ServerError, 3000},
      {"garbage", server_.url(), Fault::Garbage, 3000},
      {"stalled", server_.url(), Fault::Stall, 300},
      {"no address", "", Fault::None, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useSettings(c.url, "", c.timeoutMs);
    server_.setFault(c.fault);
    h.RequestLogin();
    // A new attempt clears the flag at once, and even the case without an address reports its
    // failure in a later frame. Without this the wait below could end on the previous attempt's
    // flag.
    EXPECT_FALSE(h.CompletedRun);
    ASSERT_TRUE(pumpUntil([&] { return h.CompletedRun; }));
    EXPECT_FALSE(h.StatusLogin);
    std::optional<PlayFabError> error;
    h.SubmitScore(5, PlayfabHelper::NameTableLeaderboard(), [] { FAIL() << "submitted without a login"; },
                  [&](const PlayFabError& e) { error = e; });
    ASSERT_TRUE(pumpUntil([&] { return error.has_value(); }));
    // With no address the client reports "Offline"; with an address but no successful login it
    // refuses the score as "NotLoggedIn".
    EXPECT_EQ(error->Error, c.url.empty() ? "Offline" : "NotLoggedIn");
    server_.setFault(Fault::None);
    frames(30);  // the game goes on
  }
  // Back to a working backend, the next login succeeds.
  useSettings(server_.url(), "");
  h.RequestLogin();
  EXPECT_TRUE(loggedIn(h));
}

TEST_F(PlayfabHelperTest, ResetRunClearsTheFlagsAndTheAnswerOfALaterLoginStillCounts) {
  auto& h = services();
  ASSERT_TRUE(loggedIn(h));
  h.ResetRun();
  EXPECT_FALSE(h.StatusLogin);
  EXPECT_FALSE(h.CompletedRun);
  h.RequestLogin();
  h.RequestLogin();  // the first attempt's answer is superseded
  EXPECT_TRUE(loggedIn(h));
}

class CloudRecordOnServerTest : public PlayfabHelperTest {
 protected:
  void SetUp() override {
    PlayfabHelperTest::SetUp();
    // Installed before any test starts the services, so that the helper has screens when a
    // download completes.
    screens_ = std::make_shared<RecordingScreens>();
    CloudRestoreScreens::Install(screens_);
  }
  PlayfabHelper& loggedInPlayer() {
    auto& h = services();
    EXPECT_TRUE(loggedIn(h));
    // The cloud tests address their records by player id, which arrives after the login, so
    // waiting for the login alone would be too early.
    EXPECT_TRUE(pumpUntil([] { return !Data::PlayerId().empty(); }));
    return h;
  }
  // Returns a copy of the record as it is now, so call it again to see a later upload. The player
  // id must already be stored, since the account is dereferenced unchecked.
  std::map<std::string, std::string> serverData() { return server_.accountByPlayFabId(Data::PlayerId())->userData; }
  std::shared_ptr<RecordingScreens> screens_;
};

TEST_F(CloudRecordOnServerTest, UploadDownloadAndRestoreBringBackTheWholeProfile) {
  auto& h = loggedInPlayer();
  Utils::CurrentLevel(41);
  Utils::MaxLevel(41);
  Utils::currentCoin = 777;
  Data::UserName("Ann_Lee");  // the field separator inside a field
  Data::UserCountryCode("VN");
  // 0.375 is 3/8, which a float holds exactly, so the trip through text should bring back the same
  // value.
  Data::WinProgress(0.375f);
  Data::CountPlayLevel(9);
  Data::SetStatusRewardValentine(1, true);
  DataController::instance->savehero[3].unlock = true;
  DataParam::currentHero = 3;
  const int version = Data::DataVersion();

  h.SaveUserData();
  // The local version goes up by one when the upload has succeeded, which makes it the sign that
  // the server holds the record.
  ASSERT_TRUE(pumpUntil([&] { return Data::DataVersion() == version + 1; }));
  auto uploaded = serverData();
  ASSERT_EQ(uploaded.size(), 4u);
  // The record carries the version from before the upload: from version 0 its first field is "0",
  // while the device moves on to 1.
  EXPECT_EQ(uploaded["data_part1"].substr(0, uploaded["data_part1"].find('_')), std::to_string(version));
  EXPECT_TRUE(uploaded["data_part1"].ends_with("_True_True_True_False_False"));

  // The device moves on, then takes the server's copy back.
  Utils::CurrentLevel(2);
  // Every value changed here differs from the uploaded one, so the checks after the restore cannot
  // pass on leftovers.
  Utils::currentCoin = 5;
  Data::UserName("");
  Data::WinProgress(0.9f);
  DataController::instance->savehero[3].unlock = false;
  DataParam::currentHero = 0;
  // The download alone overwrites nothing. It leads to the comparison, and the profile changes
  // when the restore action runs.
  h.LoadUserData(Data::PlayerId());
  ASSERT_TRUE(pumpUntil([&] { return screens_->shown.has_value(); }));
  EXPECT_EQ(screens_->shown->title, "恢复数据");
  EXPECT_EQ(screens_->shown->message, "你是否要将数据从服务器恢复到设备?\n\n设备中的数据将被覆盖");
  EXPECT_EQ(screens_->shown->titleRight, "設備數據");
  EXPECT_EQ(screens_->shown->titleLeft, "服務器數據");
  EXPECT_EQ(screens_->shown->serverLevel, 41);
  EXPECT_EQ(screens_->shown->serverCoin, 777);
  EXPECT_EQ(screens_->shown->serverTotalSkin, 3);  // hero 0, hero 3, princess 0

  screens_->restore();
  // The block is raised when the restore starts and dropped when it is over, so the second entry
  // marks the end.
  ASSERT_TRUE(pumpUntil([&] { return screens_->blocks.size() == 2; }));
  EXPECT_EQ(screens_->blocks, (std::vector<bool>{true, false}));
  EXPECT_EQ(screens_->roomShownAgain, 1);
  // Levels are stored from zero and shown from one: 41 becomes 42.
  EXPECT_EQ(screens_->levelText, "等级 42");
  EXPECT_EQ(screens_->coinText, "777");
  EXPECT_EQ(Utils::CurrentLevel(), 41);
  EXPECT_EQ(Utils::currentCoin, 777);
  // The coins must be in the saved preferences too, or the next launch would bring back the old
  // amount.
  EXPECT_EQ(engine::Prefs::getInt("totalcoin", 0), 777);
  EXPECT_EQ(Data::UserName(), "Ann_Lee");
  EXPECT_EQ(Data::UserCountryCode(), "VN");
  EXPECT_FLOAT_EQ(Data::WinProgress(), 0.375f);
  EXPECT_EQ(Data::CountPlayLevel(), 9);
  EXPECT_TRUE(Data::GetStatusRewardValentine(1));
  EXPECT_EQ(DataParam::currentHero, 3);
  EXPECT_TRUE(DataController::instance->savehero[3].unlock);
  // One step for the upload and one for the restore: 0 becomes 1, then 2.
  EXPECT_EQ(Data::DataVersion(), version + 2);
}

TEST_F(CloudRecordOnServerTest, AMalformedServerRecordIsRefusedAndTheProfileStaysAsItWas) {
  auto& h = loggedInPlayer();
  Utils::CurrentLevel(7);
  Utils::currentCoin = 123;
  Data::UserName("Zed");
  h.SaveUserData();
  ASSERT_TRUE(pumpUntil([] { return Data::DataVersion() == 1; }));
  auto good = serverData();

  struct Case {
    const char* what;
    std::string key, value;
  };
  // Each case spoils a single part and leaves the rest good: a number that is not one, a flag that
  // is neither True nor False, a list piece that is not JSON, or a level below zero. One bad field
  // must refuse the whole record, with nothing applied from the good parts.
  const std::vector<Case> cases = {
      // A name with an unescaped "_" shifts every later field by one.
      {"shifted name", "data_part2",
       "False_False_False_False_0_0_Ann_Lee_VN_False_True_id_pid_True_false_False_False_False_0.5"},
      {"float field", "data_part2", "False_False_False_False_0_0_Ann_VN_False_True_id_pid_True_false_False_False_False_x"},
      {"flag field", "data_part1", "0_41_777_0_41_0_0_0_1_Yes_True_False_False_0_0_True_True_True_False_False"},
      {"list piece", "data_part3", "[{\"unlock\":true}]_not json__"},
      {"negative level", "data_part1", "0_-4_777_0_41_0_0_0_1_True_True_False_False_0_0_True_True_True_False_False"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the good parts back first, because the previous case left its bad part on the server.
    for (auto& [k, v] : good) server_.setUserData(Data::PlayerId(), k, v);
    server_.setUserData(Data::PlayerId(), c.key, c.value);
    // The log is emptied so that the wait below sees this case's refusal and not an earlier one.
    lines_.clear();
    h.LoadUserData(Data::PlayerId());
    ASSERT_TRUE(pumpUntil([&] { return logged(engine::LogLevel::Error, "cloud record refused") > 0; }));
    // The refusal comes before the question, so the player is not offered a record that cannot be
    // restored.
    EXPECT_FALSE(screens_->shown.has_value());
    EXPECT_EQ(Utils::CurrentLevel(), 7);
    EXPECT_EQ(Utils::currentCoin, 123);
    EXPECT_EQ(Data::UserName(), "Zed");
    EXPECT_EQ(Data::DataVersion(), 1);
  }
}

TEST_F(CloudRecordOnServerTest, AServerWithoutTheFirstPartGetsTheLocalProfileUploaded) {
  auto& h = loggedInPlayer();
  // The player has a record on the server but not its first part, which is different from having
  // no data at all.
  server_.setUserData(Data::PlayerId(), "data_part3", "___");
  Utils::CurrentLevel(12);
  h.LoadUserData(Data::PlayerId());
  ASSERT_TRUE(pumpUntil([&] { return serverData().count("data_part1") == 1; }));
  // The first two fields are the version and the level: a first upload at level 12 starts with
  // "0_12_".
  EXPECT_EQ(serverData()["data_part1"].substr(0, 5), "0_12_");
  EXPECT_FALSE(screens_->shown.has_value());
}

}  // namespace
