/*
 * Passes the game's advertising calls on to the QuorvelForAndroid singleton and brings the results
 * back. initAdvert installs a listener action, which logs each result it receives and hands it to
 * QuorvelAdvertDelegate::Callback to reach the game's handler. An interstitial that may not be
 * shown is reported through the same Callback, without the platform's show call.
 */
#include "app/publisher/quorvel_advert.h"

#include "app/publisher/quorvel_for_android.h"
#include "engine/core/log.h"

namespace Quorvel::Api {
namespace {

using Platform::QuorvelForAndroid;

const QuorvelForAndroid::ListenerAdapter::Action& listenerAction() {
  // The error text goes to the log only; the delegate gets just the flag and the code.
  static const QuorvelForAndroid::ListenerAdapter::Action action = [](int flag, int code,
                                                                       const std::optional<std::string>& errorMsg) {
    engine::log::debug("orlet: flag: {} resultCode: {}", flag, code);
    if (errorMsg && !errorMsg->empty()) engine::log::debug("orlet: errorMsg: {}", *errorMsg);
    QuorvelAdvertDelegate::Callback(flag, code);
  };
  return action;
}

}  // namespace

void QuorvelAdvert::initAdvert() {
  engine::log::debug("ZaffoSDK version: 1.1.33");
  auto& platform = QuorvelForAndroid::getInstance();
  platform.initAdVert();
  platform.listenerAdapter->receiveAdAction = listenerAction();
}

void QuorvelAdvert::LoadRewardVideo() { QuorvelForAndroid::getInstance().LoadVideoAd(); }
void QuorvelAdvert::ShowRewardVideo(std::string_view placementKey) {
  QuorvelForAndroid::getInstance().showVideoAd(placementKey);
}
bool QuorvelAdvert::VideoIsReady() { return QuorvelForAndroid::getInstance().videoAdIsLoaded(); }
void QuorvelAdvert::LoadInterstitialAd() { QuorvelForAndroid::getInstance().loadInterstitialAd(); }

void QuorvelAdvert::ShowInterstitialAd(bool mustShow) {
  // On refusal, code 5 reaches the interstitial handler as AdEventShowFail before this call
  // returns, so the handler must be ready to run on the caller's stack.
  if (CanShowInterstitial(mustShow))
    QuorvelForAndroid::getInstance().showInterstitialAd("");
  else
    QuorvelAdvertDelegate::Callback(QuorvelAdvertDelegate::QuorvelSDK_ResulType_Interstitial, 5);
}

bool QuorvelAdvert::CanShowInterstitial(bool mustShow) {
  // With mustShow the platform is not asked at all, because || stops at the first true operand.
  return mustShow || QuorvelForAndroid::getInstance().canShowInterstitial(std::nullopt);
}
bool QuorvelAdvert::InterstitialIsReady() { return QuorvelForAndroid::getInstance().interstitialIsReady(); }
void QuorvelAdvert::ShowPolicyPage() { QuorvelForAndroid::getInstance().showPolicyPage(); }
void QuorvelAdvert::CloseSplashAd(bool close) { QuorvelForAndroid::getInstance().closeSplashAd(close); }

}  // namespace Quorvel::Api
