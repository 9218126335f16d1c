#pragma once
// The publisher SDK of the desktop build. It behaves like a real ad SDK on a slow network: a
// requested ad becomes ready a moment later, showing one puts it on screen (through an
// AdPresenter) for a few seconds or until skipped, and every result reaches the listener with the
// SDK's flags and codes. It can be set never to fill, to fail every show, and to call the listener
// from a thread of its own. Analytics reports are appended to <profile dir>/analytics.log.
//
// Its ids and settings come from assets/resources/quorvel_sdk.properties (docs/sdk-simulator.md).
// Time advances with the frames of the engine that made the latest ad call (unscaled time);
// listener calls made on the main thread happen at that engine's update step.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/sdk/analytics_log.h"
#include "engine/sdk/properties_file.h"
#include "engine/sdk/publisher_bridge.h"

namespace engine {

struct SimulatorSettings {
  float loadDelaySeconds = 1.0f;  // from a load request to "loaded"
  float adSeconds = 5.0f;         // an ad's length; a rewarded video earns its reward at the end
  bool neverFill = false;         // every load fails (code -1)
  bool failShow = false;          // every show fails (code 5) and uses up the ready ad
  bool callbackThread = false;    // the listener is called from the simulator's own thread
  bool interstitialAutoload = true;  // the next interstitial loads by itself after one closes

  // Keys "simulator.load_delay_seconds", "simulator.ad_seconds", "simulator.never_fill",
  // "simulator.fail_show", "simulator.callback_thread" (main|worker),
  // "simulator.interstitial_autoload"; a bad value keeps the default with a warning.
  static SimulatorSettings fromProperties(const PropertiesFile& p);
};

class SdkSimulator final : public PublisherBridge, public std::enable_shared_from_this<SdkSimulator> {
 public:
  static constexpr std::string_view kPropertiesResource = "resources/quorvel_sdk.properties";

  // `presenter` null: headless. `clock` null: the system clock (analytics time stamps).
  SdkSimulator(PropertiesFile properties, std::filesystem::path profileDir, std::shared_ptr<AdPresenter> presenter = nullptr,
               std::shared_ptr<const WallClock> clock = nullptr);
  ~SdkSimulator() override;
  // The properties under assetRoot (a missing file is a warning: built-in timings, empty ids).
  static std::shared_ptr<SdkSimulator> fromAssets(const std::filesystem::path& assetRoot,
                                                  const std::filesystem::path& profileDir,
                                                  std::shared_ptr<AdPresenter> presenter = nullptr);

  SimulatorSettings& settings() { return settings_; }
  void setPresenter(std::shared_ptr<AdPresenter> presenter);
  AnalyticsLog& analytics() { return analytics_; }

  // Advances loads and shows by `seconds` and delivers due listener calls. Driven by the engine
  // every frame; tests may call it directly.
  void pump(float seconds);
  // Waits until the simulator's thread has made every listener call queued so far.
  void flushCallbacks();
  bool showing(AdKind kind) const { return slot(kind).showing; }
  bool sdkInitialized() const { return initialized_; }
  const std::string& splashPlacementId() const { return splash_; }
  int loadRequests(AdKind kind) const { return slot(kind).loadRequests; }

  std::string currentActivity() const override { return "velgard desktop window (SDK simulator)"; }
  void setAndroidListener(std::shared_ptr<PublisherListener> listener) override;
  void initSDK(std::string_view appId, std::string_view appKey) override;
  void setSplashPlacementId(std::string_view placementId) override;
  void loadVideoAd(std::string_view placementId) override;
  void showVideo(std::string_view placementKey) override;
  bool videoIsReady() override;
  void loadInterstitialAd(std::string_view placementId) override;
  void showInterstitialAd(std::string_view placementKey) override;
  bool interstitialIsReady() override;
  bool canShowInterstitial(const std::optional<std::string>& key) override;
  void showPolicyPage() override;
  void closeSplashAd(bool close) override;
  std::string getBasicConfigValueFromAssets(std::string_view key) override;

  void setLogEnabled(bool enabled) override;
  std::string getCloudConfig(std::string_view key, std::string_view defaultValue) override;
  void onEnterGame() override;
  void onEnterLaunchLoading() override;
  void onUserGuideStep(std::string_view step) override;
  void setUserLevel(std::int32_t level) override;
  void startLevel(std::string_view level) override;
  void finishLevel(std::string_view level) override;
  void failLevel(std::string_view level) override;
  void event(std::string_view eventId) override;
  void eventMap(std::string_view eventId, std::string_view attributes) override;

 private:
  struct Slot {
    Slot(AdKind k, int f) : kind(k), flag(f) {}
    AdKind kind;
    int flag;
    bool loading = false;
    float loadLeft = 0;
    bool ready = false;
    bool showing = false;
    float shownFor = 0;
    std::string placement;
    int loadRequests = 0;
  };
  struct Result {
    int flag, code;
    std::optional<std::string> message;
  };
  class CallbackThread;

  Slot& slot(AdKind kind) { return kind == AdKind::RewardedVideo ? video_ : interstitial_; }
  const Slot& slot(AdKind kind) const { return kind == AdKind::RewardedVideo ? video_ : interstitial_; }
  void requestLoad(Slot& s);
  void requestShow(Slot& s, std::string_view placementKey);
  void finishShow(Slot& s, bool watched);
  void post(int flag, int code, std::optional<std::string> message = std::nullopt);
  void deliver();
  // Makes the current engine drive this simulator.
  void attachToEngine();

  PropertiesFile properties_;
  SimulatorSettings settings_;
  std::shared_ptr<AdPresenter> presenter_;
  AnalyticsLog analytics_;
  std::shared_ptr<PublisherListener> listener_;
  Slot video_{AdKind::RewardedVideo, kFlagRewardedVideo};
  Slot interstitial_{AdKind::Interstitial, kFlagInterstitial};
  std::vector<Result> outbox_;
  std::unique_ptr<CallbackThread> thread_;
  bool initialized_ = false;
  bool logEnabled_ = false;
  std::string splash_;
};

}  // namespace engine
