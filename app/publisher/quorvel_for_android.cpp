/*
 * Sends ad requests to the publisher bridge and brings the results back to the game. Requests
 * fetch the bridge through javaObject, which also makes sure listenerAdapter is registered on it;
 * results enter at onCallbackAdToOrlet and end in receiveAdAction. initAdVert belongs on the main
 * thread before other ad calls, because the thread that binds the adapter is the one treated as
 * main.
 */
#include "app/publisher/quorvel_for_android.h"

#include "app/publisher/quorvel_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Quorvel::Platform {

void QuorvelForAndroid::ListenerAdapter::bindToMainThread() {
  std::lock_guard lock(mutex_);
  mainThread_ = std::this_thread::get_id();
  // Without a current engine the earlier handle stays in place. It is weak, so the adapter does
  // not keep a dispatcher alive.
  if (auto* e = engine::Engine::currentOrNull()) dispatcher_ = e->dispatcherHandle();
}

void QuorvelForAndroid::ListenerAdapter::bindOnce() {
  {
    // This inner block releases the mutex before bindToMainThread locks it again; std::mutex is
    // not recursive, so holding it across that call would deadlock.
    std::lock_guard lock(mutex_);
    if (!dispatcher_.expired()) return;
  }
  bindToMainThread();
}

void QuorvelForAndroid::ListenerAdapter::onCallbackAdToOrlet(int flag, int code,
                                                             const std::optional<std::string>& errorMsg) {
  // Left empty, target selects the direct run at the end; a live dispatcher selects posting.
  std::weak_ptr<engine::Dispatcher> target;
  {
    std::lock_guard lock(mutex_);
    if (std::this_thread::get_id() == mainThread_) {
      target.reset();
    } else {
      target = dispatcher_;
      if (target.expired()) {
        engine::log::warn("orlet: result flag {} code {} arrived with no engine running; dropped", flag, code);
        return;
      }
    }
  }
  if (auto d = target.lock()) {
    // The task owns the adapter through shared_from_this and has its own copy of errorMsg, since
    // the SDK's reference need not outlive this call. shared_from_this needs an adapter held by a
    // shared_ptr, as listenerAdapter is.
    d->post([self = shared_from_this(), flag, code, errorMsg] { self->run(flag, code, errorMsg); });
    return;
  }
  // The mutex is already released here, so the action may make a new ad call, which locks it again
  // in bindOnce.
  run(flag, code, errorMsg);
}

void QuorvelForAndroid::ListenerAdapter::run(int flag, int code, const std::optional<std::string>& errorMsg) {
  if (receiveAdAction) receiveAdAction(flag, code, errorMsg);
}

QuorvelForAndroid& QuorvelForAndroid::getInstance() {
  static QuorvelForAndroid* instance = new QuorvelForAndroid();  // lives for the whole run
  return *instance;
}

std::shared_ptr<engine::PublisherBridge> QuorvelForAndroid::javaObject() {
  // A run that never started the SDK (a level run) is bound by its first ad call.
  listenerAdapter->bindOnce();
  auto bridge = engine::bridge();
  // An expired registered_ locks to null and so differs from any installed bridge: a new bridge
  // gets the listener once, and later calls with the same bridge skip this.
  if (bridge && registered_.lock() != bridge) {
    bridge->setAndroidListener(listenerAdapter);
    registered_ = bridge;
  }
  return bridge;
}

void QuorvelForAndroid::initAdVert() {
  // The main thread is recorded once, here at start: later ad calls may come from any thread and
  // must not move where the SDK's results are run.
  listenerAdapter->bindToMainThread();
  auto bridge = javaObject();
  if (bridge) {
    engine::log::debug("orlet: initSDK {}", bridge->currentActivity());
    bridge->initSDK(Api::QuorvelConfig::getAPPID(), Api::QuorvelConfig::getAPPKEY());
  } else {
    engine::log::info("zaffosdk: is not android platform");
  }
  std::string splash = Api::QuorvelConfig::getIdForSplash();
  // An id of "" or "xxx" is not passed on, so the bridge then gets no splash placement from here.
  if (!splash.empty() && splash != "xxx" && bridge) bridge->setSplashPlacementId(splash);
}

void QuorvelForAndroid::LoadVideoAd() {
  auto bridge = javaObject();
  if (!bridge) return;
  engine::log::debug("orlet: loadVideoAd");
  bridge->loadVideoAd(Api::QuorvelConfig::getIdForVideo());
}

void QuorvelForAndroid::showVideoAd(std::string_view placementKey) {
  // Showing passes the caller's placement key; the configured placement id is used only when
  // loading.
  if (auto bridge = javaObject()) bridge->showVideo(placementKey);
}

bool QuorvelForAndroid::videoAdIsLoaded() {
  auto bridge = javaObject();
  return bridge && bridge->videoIsReady();
}

void QuorvelForAndroid::loadInterstitialAd() {
  if (auto bridge = javaObject()) bridge->loadInterstitialAd(Api::QuorvelConfig::getIdForInterstitial());
}

void QuorvelForAndroid::showInterstitialAd(std::string_view placementKey) {
  if (auto bridge = javaObject()) bridge->showInterstitialAd(placementKey);
}

bool QuorvelForAndroid::interstitialIsReady() {
  auto bridge = javaObject();
  return bridge && bridge->interstitialIsReady();
}

bool QuorvelForAndroid::canShowInterstitial(const std::optional<std::string>& key) {
  auto bridge = javaObject();
  return bridge && bridge->canShowInterstitial(key);
}

void QuorvelForAndroid::showPolicyPage() {
  if (auto bridge = javaObject()) bridge->showPolicyPage();
}

void QuorvelForAndroid::closeSplashAd(bool close) {
  if (auto bridge = javaObject()) bridge->closeSplashAd(close);
}

}  // namespace Quorvel::Platform
