#pragma once
// The publisher's SDK as the game reaches it: one bridge object with the SDK's calls (ads,
// configuration, analytics) and one listener through which the SDK reports every advertising
// result. On a phone the bridge is the SDK's own Java bridge; on the desktop it is the simulator
// (sdk_simulator.h). Which one runs is chosen once at start-up with installBridge; without one the
// game's SDK wrapper does nothing, as the game does off the phone.
//
// Outbound calls are made on the main thread. The listener may be called on any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Listener flags: which kind of ad a result is about.
inline constexpr int kFlagInterstitial = 1002;
inline constexpr int kFlagRewardedVideo = 1003;

// Listener codes.
inline constexpr int kCodeLoadFailed = -1;
inline constexpr int kCodeClosed = 0;          // closed; for a rewarded video: without the reward
inline constexpr int kCodeClosedRewarded = 1;  // rewarded video closed after the reward was earned
inline constexpr int kCodeClicked = 2;
inline constexpr int kCodeLoaded = 3;
inline constexpr int kCodeShown = 4;
inline constexpr int kCodeShowFailed = 5;

class PublisherListener {
 public:
  virtual ~PublisherListener() = default;
  // `errorMsg` may be absent or empty.
  virtual void onCallbackAdToOrlet(int flag, int code, const std::optional<std::string>& errorMsg) = 0;
};

class PublisherBridge {
 public:
  virtual ~PublisherBridge() = default;

  // The text form of the activity (window) the SDK runs in.
  virtual std::string currentActivity() const = 0;
  virtual void setAndroidListener(std::shared_ptr<PublisherListener> listener) = 0;

  // Advertising.
  virtual void initSDK(std::string_view appId, std::string_view appKey) = 0;
  virtual void setSplashPlacementId(std::string_view placementId) = 0;
  virtual void loadVideoAd(std::string_view placementId) = 0;
  virtual void showVideo(std::string_view placementKey) = 0;
  virtual bool videoIsReady() = 0;
  virtual void loadInterstitialAd(std::string_view placementId) = 0;
  virtual void showInterstitialAd(std::string_view placementKey) = 0;
  virtual bool interstitialIsReady() = 0;
  virtual bool canShowInterstitial(const std::optional<std::string>& key) = 0;
  virtual void showPolicyPage() = 0;
  virtual void closeSplashAd(bool close) = 0;
  // A property of the app's assets by key ("" when absent).
  virtual std::string getBasicConfigValueFromAssets(std::string_view key) = 0;

  // Analytics and cloud configuration.
  virtual void setLogEnabled(bool enabled) = 0;
  virtual std::string getCloudConfig(std::string_view key, std::string_view defaultValue) = 0;
  virtual void onEnterGame() = 0;
  virtual void onEnterLaunchLoading() = 0;
  virtual void onUserGuideStep(std::string_view step) = 0;
  virtual void setUserLevel(std::int32_t level) = 0;
  virtual void startLevel(std::string_view level) = 0;
  virtual void finishLevel(std::string_view level) = 0;
  virtual void failLevel(std::string_view level) = 0;
  virtual void event(std::string_view eventId) = 0;
  // `attributes` is one JSON object text.
  virtual void eventMap(std::string_view eventId, std::string_view attributes) = 0;
};

// The process-wide bridge; null drops it. Thread-safe.
void installBridge(std::shared_ptr<PublisherBridge> bridge);
std::shared_ptr<PublisherBridge> bridge();
bool bridgeInstalled();

}  // namespace engine
