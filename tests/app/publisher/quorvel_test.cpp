// The publisher SDK wrapper over the desktop simulator: the listener table, results that arrive on
// another thread, reward requests settled once, interstitials, initialisation and analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/publisher/analytics_json.h"
#include "app/publisher/quorvel_advert.h"
#include "app/publisher/quorvel_analytics.h"
#include "app/publisher/quorvel_for_android.h"
#include "app/publisher/quorvel_manager.h"
#include "app/publisher/quorvel_sdk.h"
#include "app/profile/utils.h"
#include "engine/sdk/headless_ad_presenter.h"
#include "engine/sdk/sdk_simulator.h"
#include "tests/app/profile_fixture.h"

using namespace Quorvel::Api;
using Quorvel::Platform::QuorvelForAndroid;
using engine::AdKind;

namespace {

// Keeps an ad on screen until the test lets it end.
class HeldPresenter final : public engine::AdPresenter {
 public:
  void show(const engine::AdView&) override {}
  engine::AdAction update(const engine::AdView&) override { return engine::AdAction::None; }
  void hide() override {}
  bool instant() const override { return false; }
};

// Fixture for the wrapper tests. `boot` builds the chain from simulator to bridge to SDK to
// manager, and `listener` then plays the SDK's side by calling the result adapter directly. The
// wrapper keeps static state, so it is reset both before and after each test.
class QuorvelTest : public app_test::ProfileTest {
 protected:
  // The base goes first because it installs the log sink and opens the store. The properties are
  // only filled in here; no simulator reads them until `boot`, so a test can still change one
  // before that call.
  void SetUp() override {
    ProfileTest::SetUp();
    engine::log::setLevel(engine::LogLevel::Debug);  // the SDK's own chatter is debug output
    QuorvelSDK::ResetForTests();
    QuorvelAdvertDelegate::clearDelegates();
    props_.set("mGameId_AppId", "app-1");
    props_.set("mGameId_AppKey", "key-1");
    props_.set("mPlacementId_rewardvideo_all", "video-1");
    props_.set("mPlacementId_interstitial_all", "inter-1");
    // This value counts as no splash id: the initialisation test expects an empty string to be
    // passed on for it.
    props_.set("mPlacementId_splash_all", "xxx");
    props_.set("simulator.load_delay_seconds", "0.5");
    props_.set("simulator.ad_seconds", "1000");
  }
  // Takes things down in the reverse direction: the bridge goes first, then the wrapper's static
  // state, and the base closes the store and removes the log sink last.
  void TearDown() override {
    engine::installBridge(nullptr);
    QuorvelSDK::ResetForTests();
    QuorvelAdvertDelegate::clearDelegates();
    engine::log::setLevel(engine::LogLevel::Info);
    ProfileTest::TearDown();
  }
  // Installs a simulator, initialises the SDK as the boot does and starts a manager.
  void boot(std::shared_ptr<engine::AdPresenter> presenter = std::make_shared<HeldPresenter>()) {
    // Each call makes a new simulator, so load counts start again from zero and properties set
    // since the last boot take effect.
    sim_ = std::make_shared<engine::SdkSimulator>(props_, dir_.path(), presenter);
    engine::installBridge(sim_);
    // The bridge must already be installed: without one, `initSDK` only logs that this is not the
    // platform and initialises nothing.
    QuorvelSDK::initSDK();
    manager_ = spawn(R"({"name": "Ads", "components": [{"type": "QuorvelManager"}]})")->getComponent<QuorvelManager>();
    frames(1);  // start
  }
  // Steps until a rewarded video is ready, at most 120 frames. It asks for no load itself, so one
  // must already be under way. A failed ASSERT leaves only this helper; the calling test carries
  // on.
  void videoReady() {
    for (int i = 0; i < 120 && !manager_->IsRewardReady(); ++i) step();
    ASSERT_TRUE(manager_->IsRewardReady());
  }
  // One frame, letting the simulator's own thread (when used) make its calls before the next.
  void step() {
    frames(1);
    sim_->flushCallbacks();
  }
  // Delivers a result on the calling thread. From the main thread it is handled before the call
  // returns, so tests check the outcome without running a frame.
  void listener(int flag, int code, std::optional<std::string> msg = std::nullopt) {
    QuorvelForAndroid::getInstance().listenerAdapter->onCallbackAdToOrlet(flag, code, msg);
  }
  // A running total for the current simulator, hence the tests compare it with a count taken
  // earlier.
  int videoLoads() const { return sim_->loadRequests(AdKind::RewardedVideo); }
  // Reads the simulator's log, one JSON object per line, in the order of the calls. A missing file
  // gives an empty list, and a malformed line throws and fails the test.
  std::vector<nlohmann::json> analytics() {
    std::ifstream in(dir_.path() / "analytics.log");
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      // The time differs from run to run and would make whole-object comparison impossible.
      j.erase("time");
      out.push_back(j);
    }
    return out;
  }

  engine::PropertiesFile props_;
  std::shared_ptr<engine::SdkSimulator> sim_;
  // Not owned here: it points at the component of the spawned object, and each `boot` replaces it.
  QuorvelManager* manager_ = nullptr;
};

// Codes 0 and 1 both map to the close event, so the event alone cannot say whether a reward was
// earned; the code has to be looked at as well.
TEST_F(QuorvelTest, ListenerCodesMapToEvents) {
  using E = AdEvent;
  std::vector<std::pair<int, E>> table = {{-2, E::AdEventLoadFail}, {-1, E::AdEventLoadFail}, {0, E::AdEventClose},
                                          {1, E::AdEventClose},     {2, E::AdEventClick},     {3, E::AdEventLoaded},
                                          {4, E::AdEventShowSuccess}, {5, E::AdEventShowFail}, {6, E::AdEventLoadFail},
                                          {7, E::AdEventLoadFail}};
  for (auto [code, event] : table) EXPECT_EQ(QuorvelAdvertDelegate::getAdEvent(code), event) << code;
}

TEST_F(QuorvelTest, ListenerTable) {
  struct Row {
    int flag, code;
    std::optional<std::string> msg;
    int paid;         // reward callbacks with true
    int loads;        // new video load requests
    std::vector<std::string> lines;  // log lines expected, in order
  };
  // Only flag 1003 reaches the reward delegate; 1002 and 1004 are just logged. An absent message
  // and an empty one both give no errorMsg line, while "x" gives one. Both closes, with and
  // without reward, ask for the next video.
  std::vector<Row> rows = {
      {1003, 1, std::nullopt, 1, 1,
       {"orlet: flag: 1003 resultCode: 1", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventClose",
        "rewarded to users", "orlet: loadVideoAd"}},
      {1003, 0, "", 0, 1,
       {"orlet: flag: 1003 resultCode: 0", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventClose", "orlet: loadVideoAd"}},
      {1003, 7, std::nullopt, 0, 0, {"orlet: flag: 1003 resultCode: 7", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventLoadFail"}},
      {1003, -2, std::nullopt, 0, 0, {"orlet: flag: 1003 resultCode: -2", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventLoadFail"}},
      {1003, 2, std::nullopt, 0, 0,
       {"orlet: flag: 1003 resultCode: 2", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventClick", "ad is clicked"}},
      {1003, 4, std::nullopt, 0, 0,
       {"orlet: flag: 1003 resultCode: 4", "quorvelsdk------RewardVideoDelegate--adEvent:-----AdEventShowSuccess", "ad is shown"}},
      {1002, 1, std::nullopt, 0, 0, {"orlet: flag: 1002 resultCode: 1"}},
      {1004, 3, "x", 0, 0, {"orlet: flag: 1004 resultCode: 3", "orlet: errorMsg: x"}},
  };
  boot();
  for (const auto& r : rows) {
    SCOPED_TRACE(engine::format("({}, {})", r.flag, r.code));
    // It has to be false: a request left by an earlier row holds a reference to that row's `paid`,
    // which no longer exists, and a true result would call it.
    manager_->RewardVideoDelegate(AdEvent::AdEventClose, false);  // settle what an earlier row left
    videoReady();
    int paid = 0;
    manager_->ShowRewardedVideo("ad_gift", [&](bool ok) { paid += ok; });
    // Counted after the show, and the log is cleared after it too, so that only what the listener
    // call causes is measured.
    int loadsBefore = videoLoads();
    lines_.clear();
    listener(r.flag, r.code, r.msg);
    EXPECT_EQ(paid, r.paid);
    EXPECT_EQ(videoLoads() - loadsBefore, r.loads);
    std::vector<std::string> got;
    // Keeps the wrapper's own lines and drops the rest, so unrelated logging cannot upset the
    // exact, ordered comparison below.
    for (auto& l : lines_)
      if (l.text.starts_with("orlet:") || l.text.starts_with("quorvelsdk") || l.text == "rewarded to users" ||
          l.text.starts_with("ad is"))
        got.push_back(l.text);
    EXPECT_EQ(got, r.lines);
  }
}

TEST_F(QuorvelTest, AResultFromAnotherThreadReachesTheHandlerOnlyOnTheMainThread) {
  boot();
  videoReady();
  std::thread::id paidOn;
  int paid = 0;
  manager_->ShowRewardedVideo("ad_500coins", [&](bool ok) {
    paid += ok;
    paidOn = std::this_thread::get_id();
  });
  // Fetched on the main thread, so the other thread does nothing but report the result.
  auto adapter = QuorvelForAndroid::getInstance().listenerAdapter;  // what the SDK holds
  std::thread sdk([&] { adapter->onCallbackAdToOrlet(1003, 1, std::nullopt); });
  // Joining first proves that the result was fully delivered before the check, so a zero means it
  // is queued and not merely late. It also lets `paid` be read without a race.
  sdk.join();
  EXPECT_EQ(paid, 0) << "nothing of the game runs on the SDK's thread";
  frames(1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(paidOn, std::this_thread::get_id());
}

TEST_F(QuorvelTest, AnAdCallFromAWorkerDoesNotMoveWhereResultsRun) {
  boot();
  videoReady();
  int paid = 0;
  manager_->ShowRewardedVideo("ad_500coins", [&](bool ok) { paid += ok; });
  auto adapter = QuorvelForAndroid::getInstance().listenerAdapter;
  std::thread worker([&] {
    // This call comes before the result on purpose. If the wrapper took the thread of the latest
    // ad call as the place to run results, the reward would be paid inside the worker and `paid`
    // would already be 1 after the join.
    QuorvelForAndroid::getInstance().videoAdIsLoaded();
    adapter->onCallbackAdToOrlet(1003, 1, std::nullopt);
  });
  worker.join();
  EXPECT_EQ(paid, 0) << "the worker's result waits for the main thread";
  frames(1);
  EXPECT_EQ(paid, 1);
}

TEST_F(QuorvelTest, TheSimulatorsOwnThreadPaysOnceOnTheMainThread) {
  // Both properties must be set before `boot`. With the worker setting, results come from the
  // simulator's own thread, and this presenter, unlike the held one, lets the ad end.
  props_.set("simulator.ad_seconds", "2");
  props_.set("simulator.callback_thread", "worker");
  boot(std::make_shared<engine::HeadlessAdPresenter>());
  videoReady();
  // One entry per payment: the size shows how often it paid and the entry shows on which thread.
  std::vector<std::thread::id> paid;
  Utils::pauseUpdateFetchIcon = true;
  manager_->ShowRewardedVideo("ad_gift", [&](bool ok) {
    if (ok) paid.push_back(std::this_thread::get_id());
  });
  int loadsBefore = videoLoads();
  // Uses `step` and not plain frames: a result made during one step's flush is handled in the
  // frame of a later step.
  for (int i = 0; i < 10; ++i) step();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], std::this_thread::get_id());
  EXPECT_FALSE(Utils::pauseUpdateFetchIcon);
  EXPECT_EQ(videoLoads(), loadsBefore + 1) << "the next video is asked for at the close";
  EXPECT_FALSE(manager_->HasPendingReward());
}

TEST_F(QuorvelTest, ARepeatedOrUnrequestedRewardPaysNothing) {
  boot();
  videoReady();
  int paid = 0;
  manager_->ShowRewardedVideo("ad_gift", [&](bool ok) { paid += ok; });
  listener(1003, 1);
  listener(1003, 1);
  EXPECT_EQ(paid, 1);
  // Checked before the third call, so the single warning belongs to the second result: the first
  // one had already settled the request.
  EXPECT_EQ(logged(engine::LogLevel::Warning, "reward result with no request waiting"), 1);
  listener(1003, 1);  // long after, with nothing asked
  EXPECT_EQ(paid, 1);
}

TEST_F(QuorvelTest, OnlyTheLatestRequestIsPaid) {
  boot();
  videoReady();
  int first = 0, second = 0;
  manager_->ShowRewardedVideo("ad_gift", [&](bool ok) { first += ok; });
  // The first show used the ad up, so the second finds none and only asks for a load.
  manager_->ShowRewardedVideo("ad_newskin", [&](bool ok) { second += ok; });
  EXPECT_EQ(second, 0);
  // The second show failed for want of a video and left the first request in place, so this result
  // still pays the first.
  listener(1003, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // With a video ready for each call before the first closes, the second callback replaces the first.
  videoReady();
  int a = 0, b = 0;
  manager_->ShowRewardedVideo("ad_gift", [&](bool ok) { a += ok; });
  // The wrapper asks for the next video only at a close, and none has happened yet, so the test
  // asks the simulator directly.
  sim_->loadVideoAd("video-1");  // the next one loads while the first still plays
  videoReady();
  manager_->ShowRewardedVideo("ad_gift", [&](bool ok) { b += ok; });
  // A single result settles the one remaining request: `b` is paid and `a` is dropped without a
  // call.
  listener(1003, 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(QuorvelTest, ThePauseFlagIsClearedHoweverTheRequestEnds) {
  struct Row {
    const char* how;
    bool ready;
    std::optional<int> code;  // listener code after the show
    int paid;
  };
  // The row without a video must stay first: right after `boot` the half-second load is still
  // running, whereas later rows wait until a video is ready.
  std::vector<Row> rows = {{"no video ready", false, std::nullopt, 0},
                           {"closed without reward", true, 0, 0},
                           {"failed to show", true, 5, 0},
                           {"closed with reward", true, 1, 1}};
  boot();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.how);
    if (r.ready) {
      videoReady();
    } else {
      ASSERT_FALSE(manager_->IsRewardReady());
    }
    int paid = 0, calls = 0;
    // Raised by the caller before the show, as in the game's flow under test; the manager must
    // lower it on every one of these paths, including the one where nothing is shown.
    Utils::pauseUpdateFetchIcon = true;
    int loadsBefore = videoLoads();
    manager_->ShowRewardedVideo("ad_gift", [&](bool ok) {
      ++calls;
      paid += ok;
    });
    if (!r.ready) {
      // A show without a video asks for a load at once, but keeps no request waiting for it.
      EXPECT_EQ(videoLoads(), loadsBefore + 1);
    }
    if (r.code) listener(1003, *r.code);
    EXPECT_FALSE(Utils::pauseUpdateFetchIcon);
    EXPECT_EQ(paid, r.paid);
    EXPECT_EQ(calls, r.paid) << "the callback is never called with false";
    EXPECT_FALSE(manager_->HasPendingReward());
    listener(1003, 1);  // a late reward finds nothing to pay
    EXPECT_EQ(paid, r.paid);
    if (!r.ready) {
      videoReady();  // the video asked for loads later: the old callback is still not called
      EXPECT_EQ(calls, 0);
    }
  }
}

TEST_F(QuorvelTest, InterstitialsShowOnlyWhenTheSdkAllows) {
  boot();
  std::vector<AdEvent> events;
  QuorvelAdvert::SetInterstitialDelegate([&](AdEvent e) { events.push_back(e); });
  EXPECT_EQ(sim_->loadRequests(AdKind::Interstitial), 1) << "asked for once, when the manager starts";
  lines_.clear();
  QuorvelAdvert::ShowInterstitialAd(false);  // not loaded yet
  EXPECT_FALSE(sim_->showing(AdKind::Interstitial));
  // The failure reaches the delegate before the show call returns, without passing through the
  // result listener, which is why no result lines are logged.
  EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdEventShowFail});
  EXPECT_EQ(logged(engine::LogLevel::Debug, "orlet: flag"), 0) << "the local failure writes no result lines";
  // True although nothing has loaded yet: permission to show is separate from readiness, which
  // `InterstitialIsReady` answers.
  EXPECT_TRUE(QuorvelAdvert::CanShowInterstitial(true));
  // Enough frames to outlast the half-second load delay.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_TRUE(QuorvelAdvert::InterstitialIsReady());
  QuorvelAdvert::ShowInterstitialAd(false);
  EXPECT_TRUE(sim_->showing(AdKind::Interstitial));
}

TEST_F(QuorvelTest, InitialisesOnceAndPassesOnlyARealSplashId) {
  struct Row {
    const char* splash;
    const char* passed;
  };
  for (Row r : {Row{"xxx", ""}, Row{"", ""}, Row{"splash-7", "splash-7"}}) {
    SCOPED_TRACE(r.splash);
    // Without this reset, the second and third rows would find the SDK already initialised, and
    // the new simulator would never receive the splash id.
    QuorvelSDK::ResetForTests();
    props_.set("mPlacementId_splash_all", r.splash);
    boot();
    EXPECT_TRUE(sim_->sdkInitialized());
    EXPECT_EQ(sim_->splashPlacementId(), r.passed);
  }
  lines_.clear();
  // No reset this time, so the call ends at the notice and nothing is sent to the bridge.
  QuorvelSDK::initSDK();
  EXPECT_EQ(loggedExactly("[Qvl Ads] The SDK has been initialized, please do not initialize the SDK repeatedly."), 1);
  EXPECT_EQ(logged(engine::LogLevel::Debug, "orlet: initSDK"), 0);
}

TEST_F(QuorvelTest, WithoutABridgeEverythingIsHarmless) {
  ASSERT_FALSE(engine::bridgeInstalled());
  EXPECT_FALSE(Utils::IsMobile());
  QuorvelSDK::initSDK();
  EXPECT_EQ(loggedExactly("zaffosdk: is not android platform"), 1);
  // Spawned by hand because `boot` would install a bridge.
  manager_ = spawn(R"({"name": "Ads", "components": [{"type": "QuorvelManager"}]})")->getComponent<QuorvelManager>();
  frames(1);
  EXPECT_FALSE(manager_->IsRewardReady());
  int calls = 0;
  manager_->ShowRewardedVideo("ad_gift", [&](bool) { ++calls; });
  QuorvelAdvert::ShowInterstitialAd(false);
  EXPECT_EQ(logged(engine::LogLevel::Debug, "orlet: loadVideoAd"), 0);
  EXPECT_EQ(calls, 0);
  Quorvel::Analytics::QuorvelAnalytics::StartLevel("1");
  // With nobody to ask, the caller's default comes back.
  EXPECT_EQ(Quorvel::Analytics::QuorvelAnalytics::ConfigValueForKey("k", "dflt"), "dflt");
  boot();
  EXPECT_TRUE(Utils::IsMobile()) << "the simulator stands in for the phone";
}

TEST_F(QuorvelTest, OnTheDesktopTheStoreLinkOpensNoPhoneStoreAddress) {
  boot();
  // The simulator counts as a phone, so this check cannot be what keeps the phone store address
  // from being opened.
  ASSERT_TRUE(Utils::IsMobile());
  lines_.clear();
  Utils::GotoStore();
  EXPECT_EQ(logged(engine::LogLevel::Info, "market://"), 0);
  EXPECT_EQ(logged(engine::LogLevel::Warning, "refused"), 0);
  EXPECT_EQ(logged(engine::LogLevel::Info, "no store page"), 1);
}

TEST_F(QuorvelTest, AnalyticsRouting) {
  using Quorvel::Analytics::QuorvelAnalytics;
  boot();
  // Drops whatever `boot` logged, so the list below starts with this test's first call.
  std::filesystem::remove(dir_.path() / "analytics.log");
  // This name and the next are turned into dedicated calls; other names go out as plain events, or
  // as an event map when they carry attributes.
  QuorvelAnalytics::Event("zf_enter_game");
  QuorvelAnalytics::Event("zf_enter_launch_loading");
  QuorvelAnalytics::Event("outfit_enter");
  QuorvelAnalytics::Event("skin_unlock", {{"skins", "4"}});
  QuorvelAnalytics::StartLevel("1");
  QuorvelAnalytics::FinishLevel("1");
  QuorvelAnalytics::FailLevel("0");
  QuorvelAnalytics::SetUserGuideByStep("8_sofa_open");
  QuorvelAnalytics::SetUserLevel(12);
  QuorvelAnalytics::OnEnterGame();
  QuorvelSDK::setLogDebug(true);
  EXPECT_TRUE(QuorvelSDK::isDebuggable);
  std::vector<nlohmann::json> expected = {
      {{"call", "onEnterGame"}},
      {{"call", "onEnterLaunchLoading"}},
      {{"call", "event"}, {"event", "outfit_enter"}},
      {{"call", "eventMap"}, {"event", "skin_unlock"}, {"attributes", {{"skins", "4"}}}},
      {{"call", "startLevel"}, {"level", "1"}},
      {{"call", "finishLevel"}, {"level", "1"}},
      {{"call", "failLevel"}, {"level", "0"}},
      {{"call", "onUserGuideStep"}, {"step", "8_sofa_open"}},
      {{"call", "setUserLevel"}, {"level", 12}},
      {{"call", "onEnterGame"}},
      {{"call", "setLogEnabled"}, {"enabled", true}},
  };
  EXPECT_EQ(analytics(), expected);
  props_.set("cloud.x5", "7");
  // A new simulator is needed to pick up the cloud value; the answer is then its "7" and not the
  // default "5".
  boot();
  EXPECT_EQ(QuorvelAnalytics::ConfigValueForKey("x5", "5"), "7");
}

TEST(AnalyticsJsonTest, CompactObjectWithEscapes) {
  using Quorvel::Analytics::ToCompactJson;
  struct Row {
    Quorvel::Analytics::Attributes in;
    std::string out;
  };
  std::vector<Row> rows = {
      {{{"skins", "12"}}, R"({"skins":"12"})"},
      {{}, "{}"},
      {{{"b", "2"}, {"a", "1"}}, R"({"b":"2","a":"1"})"},
      {{{"q", "say \"hi\"\\"}}, R"({"q":"say \"hi\"\\"})"},
      {{{"c", "\b\f\n\r\t"}}, R"({"c":"\b\f\n\r\t"})"},
      {{{"c", std::string("\x01\x1f\x7f", 3)}}, R"({"c":"\u0001\u001f\u007f"})"},
      {{{"c", std::string("a\0b", 3)}}, R"({"c":"a\u0000b"})"},
      {{{"name", "é小"}}, R"({"name":"\u00e9\u5c0f"})"},
      {{{"emoji", "\xF0\x9F\x98\x80"}}, R"({"emoji":"\ud83d\ude00"})"},
      {{{"bad", "\xC3"}}, R"({"bad":"\ufffd"})"},
      {{{"bad", "\xC0\xAF!"}}, R"({"bad":"\ufffd\ufffd!"})"},
      {{{"bad", "\xED\xA0\x80"}}, R"({"bad":"\ufffd\ufffd\ufffd"})"},
      {{{"key/\"", "v"}}, R"({"key/\"":"v"})"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ToCompactJson(r.in), r.out);
    // Checks the table itself: each expected text must be valid JSON.
    EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
  }
}

}  // namespace
