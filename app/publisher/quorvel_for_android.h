#pragma once
// Quorvel.Platform.QuorvelForAndroid: the advertising side of the publisher SDK's bridge. Calls
// that the SDK only answers on the phone first test that a bridge is installed (the desktop's
// simulator counts as one) and otherwise do nothing or answer false.
//
// Results come back through the ListenerAdapter, on whatever thread the SDK chooses; the adapter
// hands them to the main thread (the engine's dispatcher) before anything of the game runs, since
// reward handlers change coins, popups and scene objects.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/sdk/publisher_bridge.h"

namespace Quorvel::Platform {

class QuorvelForAndroid {
 public:
  class ListenerAdapter final : public engine::PublisherListener,
                                public std::enable_shared_from_this<ListenerAdapter> {
   public:
    using Action = std::function<void(int flag, int code, const std::optional<std::string>& errorMsg)>;

    // Set on the main thread by QuorvelAdvert::initAdvert; results before that are ignored.
    Action receiveAdAction;

    // Called by the SDK on any thread: on the main thread the action runs at once, on any other
    // it is posted to the main thread's dispatcher (dropped, with a warning, once the engine is
    // gone).
    void onCallbackAdToOrlet(int flag, int code, const std::optional<std::string>& errorMsg) override;
    // Records the calling thread (the main thread) and its engine's dispatcher; done once, when
    // the SDK starts (initAdVert).
    void bindToMainThread();
    // Binds only while no running engine is bound; later calls, from any thread, change nothing.
    void bindOnce();

   private:
    void run(int flag, int code, const std::optional<std::string>& errorMsg);
    std::mutex mutex_;
    std::thread::id mainThread_;
    std::weak_ptr<engine::Dispatcher> dispatcher_;
  };

  static QuorvelForAndroid& getInstance();

  std::shared_ptr<ListenerAdapter> listenerAdapter = std::make_shared<ListenerAdapter>();

  void initAdVert();
  void LoadVideoAd();
  void showVideoAd(std::string_view placementKey);
  bool videoAdIsLoaded();
  void loadInterstitialAd();
  void showInterstitialAd(std::string_view placementKey);
  bool interstitialIsReady();
  bool canShowInterstitial(const std::optional<std::string>& key);
  void showPolicyPage();
  void closeSplashAd(bool close);

 private:
  QuorvelForAndroid() = default;
  // The installed bridge with the listener registered on it (again whenever another bridge was
  // installed), or null. Main thread.
  std::shared_ptr<engine::PublisherBridge> javaObject();
  std::weak_ptr<engine::PublisherBridge> registered_;
};

}  // namespace Quorvel::Platform
