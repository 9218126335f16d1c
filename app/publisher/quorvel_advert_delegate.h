#pragma once
// Quorvel.Api.QuorvelAdvertDelegate: turns a listener result into an advertising event and hands
// it to the registered rewarded-video or interstitial handler. Main thread.
#include <functional>

#include "app/publisher/quorvel_constants.h"
#include "engine/sdk/publisher_bridge.h"

namespace Quorvel::Api {

class QuorvelAdvertDelegate {
 public:
  static constexpr int QuorvelSDK_ResulType_Interstitial = engine::kFlagInterstitial;
  static constexpr int QuorvelSDK_ResulType_Video = engine::kFlagRewardedVideo;

  using InterstitialAdDelegate = std::function<void(AdEvent)>;
  using RewardVideoDelegate = std::function<void(AdEvent, bool rewarded)>;

  static inline InterstitialAdDelegate _interstitialAdDelegate;
  static inline RewardVideoDelegate _rewardVideoDelegate;

  // Flag 1003: the rewarded handler gets the event and rewarded = (code == 1); flag 1002: the
  // interstitial handler gets the event; anything else, or no handler: nothing.
  static void Callback(int flag, int resultCode);
  // Codes -1..5 by table; anything else is a failed load.
  static AdEvent getAdEvent(int value);

  static void setInterstitialAdDelegate(InterstitialAdDelegate d) { _interstitialAdDelegate = std::move(d); }
  static void setRewardVideoDelegate(RewardVideoDelegate d) { _rewardVideoDelegate = std::move(d); }
  static void clearDelegates() {
    _interstitialAdDelegate = nullptr;
    _rewardVideoDelegate = nullptr;
  }
};

}  // namespace Quorvel::Api
