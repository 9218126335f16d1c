#pragma once
// Quorvel.Api.QuorvelAdvert: the static advertising facade the game calls (loads, shows,
// readiness, handlers); each call goes to QuorvelForAndroid.
#include <string_view>

#include "app/publisher/quorvel_advert_delegate.h"

namespace Quorvel::Api {

class QuorvelAdvert {
 public:
  // Runs the platform initialisation and registers the listener action that logs each result and
  // dispatches it (QuorvelAdvertDelegate::Callback).
  static void initAdvert();
  static void LoadRewardVideo();
  static void ShowRewardVideo(std::string_view placementKey);
  static bool VideoIsReady();
  static void LoadInterstitialAd();
  // Shows an interstitial when one may be shown; otherwise reports a show failure locally.
  static void ShowInterstitialAd(bool mustShow);
  static bool CanShowInterstitial(bool mustShow);
  static bool InterstitialIsReady();
  static void ShowPolicyPage();
  static void CloseSplashAd(bool close);
  static void SetRewardVideoDelegate(QuorvelAdvertDelegate::RewardVideoDelegate handler) {
    QuorvelAdvertDelegate::setRewardVideoDelegate(std::move(handler));
  }
  static void SetInterstitialDelegate(QuorvelAdvertDelegate::InterstitialAdDelegate handler) {
    QuorvelAdvertDelegate::setInterstitialAdDelegate(std::move(handler));
  }
};

}  // namespace Quorvel::Api
