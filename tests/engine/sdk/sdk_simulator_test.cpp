// The desktop SDK simulator: ad timing, results with the SDK's flags and codes, the configurable
// failures, its own callback thread, and the analytics log.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/headless_ad_presenter.h"
#include "engine/sdk/properties_file.h"
#include "engine/sdk/sdk_simulator.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine;

namespace {

// Moves simulated ads forward by hand with pump, or through a running engine, and checks the flag
// and code pairs that reach a recording listener. The fixture sets the delays, builds the
// simulator on a temporary directory and a fixed clock, and can rebuild it with another presenter:
// headless, scripted or the on-screen overlay. Reading the codes also clears them, so an
// expectation covers what arrived since the previous read. The analytics test reads the log file
// back, and the closing tests cover the properties parser and the settings made from it.
struct Result {
  int flag, code;
  std::optional<std::string> message;
  std::thread::id thread;
};

class RecordingListener final : public PublisherListener {
 public:
  void onCallbackAdToOrlet(int flag, int code, const std::optional<std::string>& msg) override {
    // Callbacks may come from the simulator's own thread while the test reads the results.
    std::lock_guard lock(mutex);
    results.push_back({flag, code, msg, std::this_thread::get_id()});
  }
  // Takes the results: returns the pairs and empties the list under one lock, so no callback can
  // slip in between and be lost. Tests also call it just to discard earlier results.
  std::vector<std::pair<int, int>> codes() {
    std::lock_guard lock(mutex);
    std::vector<std::pair<int, int>> out;
    for (auto& r : results) out.push_back({r.flag, r.code});
    results.clear();
    return out;
  }
  std::mutex mutex;
  std::vector<Result> results;
};

// Shows ads for real time and skips (or clicks) when told to.
class ScriptedPresenter final : public AdPresenter {
 public:
  // The answer to the next update, set by a test.
  AdAction next = AdAction::None;
  std::vector<float> secondsLeft;
  bool up = false;
  void show(const AdView& v) override {
    up = true;
    secondsLeft.push_back(v.secondsLeft);
  }
  AdAction update(const AdView& v) override {
    secondsLeft.push_back(v.secondsLeft);
    // Hands the action out once and falls back to None, so one click or skip is not reported again
    // on the following pump.
    return std::exchange(next, AdAction::None);
  }
  void hide() override { up = false; }
  // Makes an ad last its configured seconds instead of ending at the next pump.
  bool instant() const override { return false; }
};

using Codes = std::vector<std::pair<int, int>>;
constexpr int V = kFlagRewardedVideo;
constexpr int I = kFlagInterstitial;

class SdkSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before make(), which passes the properties to the simulator. The pumps in the tests
    // count on a load of 1 s and an ad of 5 s.
    props_.set("simulator.load_delay_seconds", "1");
    props_.set("simulator.ad_seconds", "5");
    props_.set("mPlacementId_rewardvideo_all", "video_id");
    make();
  }
  // Replaces the simulator but keeps the listener, so unread results of the old one stay until
  // codes() is called. Without a presenter an ad still ends at the next pump, which several tests
  // rely on.
  void make(std::shared_ptr<AdPresenter> presenter = nullptr) {
    sim_ = std::make_shared<SdkSimulator>(props_, temp_.path(), std::move(presenter),
                                          std::make_shared<FixedClock>(std::chrono::sys_days{std::chrono::year{2025} / 3 / 10} +
                                                                       std::chrono::hours(20) + std::chrono::minutes(15)));
    sim_->setAndroidListener(listener_);
  }
  std::vector<nlohmann::json> analyticsLines() {
    std::ifstream in(temp_.path() / "analytics.log");
    std::vector<nlohmann::json> out;
    // Parsing throws on a malformed line, so a broken log fails the test instead of being skipped.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Declared before sim_ and so destroyed after it, which keeps the directory in place while the
  // fixture still holds the simulator.
  testing_support::TempDir temp_;
  PropertiesFile props_;
  std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
  std::shared_ptr<SdkSimulator> sim_;
};

TEST_F(SdkSimulatorTest, ARewardedVideoIsReadyAMomentAfterItIsAskedFor) {
  EXPECT_FALSE(sim_->videoIsReady());
  sim_->loadVideoAd("video_id");
  sim_->pump(0.5f);
  EXPECT_FALSE(sim_->videoIsReady());
  EXPECT_EQ(listener_->codes(), Codes{});
  // The two halves add up to the 1 s load delay, so the ad becomes ready here.
  sim_->pump(0.5f);
  EXPECT_TRUE(sim_->videoIsReady());
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoaded}}));
  sim_->loadVideoAd("video_id");  // already ready: nothing more
  sim_->pump(2);
  EXPECT_EQ(listener_->codes(), Codes{});
}

TEST_F(SdkSimulatorTest, HeadlessShowsEndAtTheNextFrameWatchedOrSkipped) {
  struct Row {
    bool watch;
    int closeCode;
  };
  for (Row r : {Row{true, kCodeClosedRewarded}, Row{false, kCodeClosed}}) {
    auto presenter = std::make_shared<HeadlessAdPresenter>();
    presenter->watchToEnd = r.watch;
    make(presenter);
    sim_->loadVideoAd("video_id");
    sim_->pump(1);
    // Drops the loaded result, so that the next checks see the show alone.
    listener_->codes();
    sim_->showVideo("ad_gift");
    EXPECT_FALSE(sim_->videoIsReady()) << "showing uses the ad up";
    EXPECT_TRUE(sim_->showing(AdKind::RewardedVideo));
    EXPECT_EQ(listener_->codes(), Codes{}) << "results wait for the frame";
    // One short frame is enough: a headless ad does not wait for its 5 s. Both the shown and the
    // closed result arrive in this single pump.
    sim_->pump(1.f / 60);
    EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeShown}, {V, r.closeCode}}));
    ASSERT_EQ(presenter->shown().size(), 1u);
    EXPECT_EQ(presenter->shown()[0].placement, "ad_gift");
    EXPECT_EQ(presenter->hidden(), 1);
    EXPECT_FALSE(sim_->showing(AdKind::RewardedVideo));
  }
}

TEST_F(SdkSimulatorTest, OnScreenAdsRunTheirTimeAndMayBeSkippedOrClicked) {
  auto presenter = std::make_shared<ScriptedPresenter>();
  make(presenter);
  // Brings a video to the ready state and discards its loaded result; needed before each show,
  // since showing uses the ad up.
  auto ready = [&] {
    sim_->loadVideoAd("video_id");
    sim_->pump(1);
    listener_->codes();
  };
  ready();
  sim_->showVideo("ad_500coins");
  // Four of the five seconds pass, so 1 s is left and the ad is still up with no closing result.
  for (int i = 0; i < 4; ++i) sim_->pump(1);
  EXPECT_TRUE(presenter->up);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeShown}}));
  EXPECT_FLOAT_EQ(presenter->secondsLeft.back(), 1);
  sim_->pump(1);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeClosedRewarded}})) << "played to its end";
  EXPECT_FALSE(presenter->up);

  ready();
  sim_->showVideo("ad_500coins");
  sim_->pump(1);
  // A click is reported but does not close the ad; the skip on the following pump does, after 3 of
  // 5 s and so without the reward.
  presenter->next = AdAction::Click;
  sim_->pump(1);
  presenter->next = AdAction::Skip;
  sim_->pump(1);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeShown}, {V, kCodeClicked}, {V, kCodeClosed}})) << "skipped early";
}

TEST_F(SdkSimulatorTest, ShowingWithoutAReadyAdFails) {
  sim_->showVideo("ad_gift");
  sim_->showInterstitialAd("");
  // No time passes, yet the failures arrive: results are queued by the show calls and handed over
  // by pump.
  sim_->pump(0);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeShowFailed}, {I, kCodeShowFailed}}));
}

TEST_F(SdkSimulatorTest, NeverFillAndFailShow) {
  // Settings can be changed on a live simulator; the next load already follows them.
  sim_->settings().neverFill = true;
  sim_->loadVideoAd("video_id");
  sim_->pump(1);
  EXPECT_FALSE(sim_->videoIsReady());
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoadFailed}}));

  // Cleared so that the load succeeds and the failure can come from the show alone.
  sim_->settings().neverFill = false;
  sim_->settings().failShow = true;
  sim_->loadVideoAd("video_id");
  sim_->pump(1);
  sim_->showVideo("ad_gift");
  sim_->pump(1);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoaded}, {V, kCodeShowFailed}}));
  // A failed show uses the ad up as well, so a new load is needed before another try.
  EXPECT_FALSE(sim_->videoIsReady());
  EXPECT_FALSE(sim_->showing(AdKind::RewardedVideo));
}

TEST_F(SdkSimulatorTest, InterstitialsCloseWithoutRewardAndTheNextOneLoadsByItself) {
  sim_->loadInterstitialAd("i");
  EXPECT_FALSE(sim_->canShowInterstitial(std::nullopt));
  sim_->pump(1);
  EXPECT_TRUE(sim_->interstitialIsReady());
  EXPECT_TRUE(sim_->canShowInterstitial(std::nullopt));
  // The closing of this ad starts the next load. The test itself asks just once, yet loadRequests
  // ends at 2.
  sim_->showInterstitialAd("");
  sim_->pump(0.1f);
  EXPECT_EQ(listener_->codes(), (Codes{{I, kCodeLoaded}, {I, kCodeShown}, {I, kCodeClosed}}));
  EXPECT_FALSE(sim_->interstitialIsReady());
  // A full load delay after the close, so the second interstitial is ready.
  sim_->pump(1);
  EXPECT_EQ(listener_->codes(), (Codes{{I, kCodeLoaded}}));
  EXPECT_EQ(sim_->loadRequests(AdKind::Interstitial), 2);
}

TEST_F(SdkSimulatorTest, ResultsComeFromTheSimulatorsOwnThreadWhenAsked) {
  sim_->settings().callbackThread = true;
  sim_->loadVideoAd("video_id");
  sim_->pump(1);
  sim_->showVideo("ad_gift");
  sim_->pump(0);
  // Waits for the callback thread to hand over its queue; without it the size check below would
  // race with the deliveries.
  sim_->flushCallbacks();
  // Locks and reads the list directly because codes() would drop the thread ids. Calling codes()
  // while this lock is held would lock the same mutex twice.
  std::lock_guard lock(listener_->mutex);
  ASSERT_EQ(listener_->results.size(), 3u);
  std::vector<int> codes;
  for (auto& r : listener_->results) {
    EXPECT_NE(r.thread, std::this_thread::get_id());
    codes.push_back(r.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{kCodeLoaded, kCodeShown, kCodeClosedRewarded}));
}

TEST_F(SdkSimulatorTest, TheEngineThatAsksDrivesTheSimulator) {
  Engine engine;
  sim_->loadVideoAd("video_id");
  // No pump here: the engine's frames move the simulator. 59 frames of 1/60 s stay just short of
  // the 1 s delay, and the next two pass it with a frame to spare for rounding.
  engine.run(59, 1.f / 60);
  EXPECT_FALSE(sim_->videoIsReady());
  engine.run(2, 1.f / 60);
  EXPECT_TRUE(sim_->videoIsReady());
  engine.setTimeScale(0);  // ads run on real time
  sim_->showVideo("ad_gift");
  engine.run(1, 1.f / 60);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoaded}, {V, kCodeShown}, {V, kCodeClosedRewarded}}));
}

TEST_F(SdkSimulatorTest, PropertiesAndCloudValues) {
  EXPECT_EQ(sim_->getBasicConfigValueFromAssets("mPlacementId_rewardvideo_all"), "video_id");
  // An unknown key gives an empty string, not an error.
  EXPECT_EQ(sim_->getBasicConfigValueFromAssets("unknown"), "");
  // Cloud values come from properties with the cloud. prefix. The simulator is rebuilt to take the
  // new one, which then wins over the caller's default of 9.
  props_.set("cloud.rate_gap", "4");
  make();
  EXPECT_EQ(sim_->getCloudConfig("rate_gap", "9"), "4");
  EXPECT_EQ(sim_->getCloudConfig("other", "9"), "9");
  sim_->initSDK("app", "key");
  EXPECT_TRUE(sim_->sdkInitialized());
  sim_->setSplashPlacementId("splash");
  EXPECT_EQ(sim_->splashPlacementId(), "splash");
}

TEST_F(SdkSimulatorTest, AnalyticsReportsAreAppendedAsJsonLines) {
  sim_->startLevel("1");
  sim_->finishLevel("1");
  sim_->failLevel("0");
  sim_->event("outfit_enter");
  // Valid JSON is logged as a nested object under attributes.
  sim_->eventMap("skin_unlock", R"({"skins":"4"})");
  // Text that does not parse is kept as a plain string under attributesText, so the report is not
  // lost.
  sim_->eventMap("broken", "{not json");
  sim_->onUserGuideStep("1_level1_startgame");
  sim_->setUserLevel(3);
  sim_->onEnterGame();
  sim_->onEnterLaunchLoading();
  sim_->setLogEnabled(true);
  auto lines = analyticsLines();
  // The keys stand in alphabetical order because nlohmann::json sorts them when the parsed line is
  // dumped, not because the file has them so.
  std::vector<std::string> expected = {
      R"({"call":"startLevel","level":"1"})",
      R"({"call":"finishLevel","level":"1"})",
      R"({"call":"failLevel","level":"0"})",
      R"({"call":"event","event":"outfit_enter"})",
      R"({"attributes":{"skins":"4"},"call":"eventMap","event":"skin_unlock"})",
      R"({"attributesText":"{not json","call":"eventMap","event":"broken"})",
      R"({"call":"onUserGuideStep","step":"1_level1_startgame"})",
      R"({"call":"setUserLevel","level":3})",
      R"({"call":"onEnterGame"})",
      R"({"call":"onEnterLaunchLoading"})",
      R"({"call":"setLogEnabled","enabled":true})",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["time"], "2025-03-10T20:15:00Z");
    // The time is checked on its own and then removed, so the expected strings can leave it out.
    lines[i].erase("time");
    EXPECT_EQ(lines[i].dump(), expected[i]);
  }
  // Reads the raw text again, since parsing loses the order in which the fields were written.
  std::ifstream in(temp_.path() / "analytics.log");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"time":"2025-03-10T20:15:00Z","call":"startLevel","level":"1"})") << "field order is kept";
}

TEST_F(SdkSimulatorTest, TheOnScreenOverlayCountsDownAndCanBeSkipped) {
  Engine engine;
  auto presenter = std::make_shared<UiAdPresenter>();
  make(presenter);
  sim_->loadVideoAd("video_id");
  engine.run(61, 1.f / 60);
  sim_->showVideo("ad_gift");
  // The overlay is there as soon as showVideo returns, before any frame has run.
  ASSERT_TRUE(presenter->overlay());
  // Looks through the direct children only. A missing name throws and fails the test with that
  // name, as there is no object to return a reference to.
  auto find = [&](const char* name) -> GameObject& {
    for (std::size_t i = 0; i < presenter->overlay()->childCount(); ++i)
      if (presenter->overlay()->child(i).name() == name) return presenter->overlay()->child(i);
    throw std::runtime_error(name);
  };
  EXPECT_EQ(presenter->overlay()->getComponent<Canvas>()->sortingOrder, UiAdPresenter::kSortingOrder);
  EXPECT_EQ(find("Countdown").getComponent<Label>()->text(), "Reward in 5 s");
  engine.run(90, 1.f / 60);  // 1.5 s
  // 5 s less 1.5 s leaves 3.5 s, shown as 4: the countdown rounds up.
  EXPECT_EQ(find("Countdown").getComponent<Label>()->text(), "Reward in 4 s");
  // A tap on the ad, then one on Skip (top right of the 720 x 1280 screen).
  InputScript taps;
  // Screen y grows upwards, so 1210 of 1280 is near the top. Both taps fall within the 8 frames
  // run next.
  taps.tap(0, {360, 640}).tap(4, {600, 1210});
  InputSystem::of(engine).play(taps);
  engine.run(8, 1.f / 60);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoaded}, {V, kCodeShown}, {V, kCodeClicked}, {V, kCodeClosed}}));
  // The overlay is checked one frame after the closing result, to give its removal time to take
  // effect.
  engine.run(1, 1.f / 60);
  EXPECT_FALSE(presenter->overlay());

  // Watched to its end: the reward.
  sim_->loadVideoAd("video_id");
  engine.run(61, 1.f / 60);
  sim_->showVideo("ad_gift");
  // 300 frames make the 5 s of the ad; the extra one covers rounding, so the ad surely reaches its
  // end.
  engine.run(301, 1.f / 60);
  EXPECT_EQ(listener_->codes(), (Codes{{V, kCodeLoaded}, {V, kCodeShown}, {V, kCodeClosedRewarded}}));
}

TEST(PropertiesFileTest, ParsesKeyValueLines) {
  auto p = PropertiesFile::parse("# comment\n! also\n\n a = 1 \nb:two words\r\nbroken line\n=empty key\nc=\na=3\n", "test.properties");
  // Spaces around key and value are trimmed, and a repeated key keeps its last value, so 3
  // replaces the 1.
  EXPECT_EQ(p.get("a"), "3");
  // The carriage return of a Windows line end is not part of the value, while the inner space is
  // kept.
  EXPECT_EQ(p.get("b"), "two words");
  EXPECT_TRUE(p.has("c"));
  // A key with an empty value counts as present, so the fallback x is not used.
  EXPECT_EQ(p.get("c", "x"), "");
  // A line without an equals sign is skipped and does not stop the lines after it from being read.
  EXPECT_FALSE(p.has("broken line"));
  EXPECT_EQ(p.get("missing", "fallback"), "fallback");
  std::string error;
  // A file that cannot be opened gives an empty result and a message in error, not an exception.
  EXPECT_FALSE(PropertiesFile::read("/nonexistent/file.properties", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(PropertiesFileTest, SimulatorSettingsFallBackOnBadValues) {
  std::vector<std::string> warnings;
  // Keeps the warnings alone, so other log lines cannot upset the count at the end.
  log::setSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Warning) warnings.emplace_back(t);
  });
  auto p = PropertiesFile::parse(
      "simulator.load_delay_seconds=abc\nsimulator.ad_seconds=2.5\nsimulator.never_fill=yes\n"
      "simulator.fail_show=true\nsimulator.callback_thread=worker\n");
  auto s = SimulatorSettings::fromProperties(p);
  // Taken off before the checks, because the sink refers to the local vector.
  log::setSink(nullptr);
  // abc is not a number, so the default of 1 s is used.
  EXPECT_FLOAT_EQ(s.loadDelaySeconds, 1.0f);
  EXPECT_FLOAT_EQ(s.adSeconds, 2.5f);
  // yes is not accepted as true, so the default stays.
  EXPECT_FALSE(s.neverFill);
  EXPECT_TRUE(s.failShow);
  EXPECT_TRUE(s.callbackThread);
  // One warning for abc and one for yes; the other three values are accepted, worker included.
  EXPECT_EQ(warnings.size(), 2u);
}

TEST(PropertiesFileTest, TheShippedPropertiesHoldEveryIdTheGameReads) {
  auto p = PropertiesFile::read(std::filesystem::path(VELGARD_ASSET_DIR) / SdkSimulator::kPropertiesResource);
  // Stops the test here if the file is missing, since the loop dereferences p.
  ASSERT_TRUE(p);
  // When the game starts to read another id, its key belongs in this list; an empty value fails
  // the check and prints the key.
  for (const char* key : {"mGameId_AppId", "mGameId_AppKey", "mPlacementId_rewardvideo_all", "mPlacementId_interstitial_all",
                          "mPlacementId_splash_all"})
    EXPECT_FALSE(p->get(key).empty()) << key;
}

}  // namespace
