/*
 * Runs the cycle of a rewarded video: start registers the handler and loads the first ads,
 * ShowRewardedVideo stores the caller's callback and shows, and the close event settles it and
 * loads the next video.
 */
#include "app/publisher/quorvel_manager.h"

#include <utility>

#include "app/publisher/quorvel_advert.h"
#include "app/profile/utils.h"
#include "engine/core/log.h"

VG_REGISTER_COMPONENT(QuorvelManager);

using Quorvel::Api::AdEvent;
using Quorvel::Api::QuorvelAdvert;

void QuorvelManager::start() {
  // The registered handler can outlive this component, so it holds a Ref and tests it on each
  // event instead of capturing this.
  engine::Ref<QuorvelManager> self(this);
  QuorvelAdvert::SetRewardVideoDelegate([self](AdEvent e, bool rewarded) {
    if (auto* m = self.get()) m->RewardVideoDelegate(e, rewarded);
  });
  QuorvelAdvert::LoadRewardVideo();
  QuorvelAdvert::LoadInterstitialAd();
}

bool QuorvelManager::IsRewardReady() { return QuorvelAdvert::VideoIsReady(); }

void QuorvelManager::ShowRewardedVideo(std::string_view key, std::function<void(bool)> callback) {
  if (!QuorvelAdvert::VideoIsReady()) {
    // No video is shown, so no close event would follow to clear the flag, and VideoReadyIcon
    // would stay frozen.
    Utils::pauseUpdateFetchIcon = false;
    QuorvelAdvert::LoadRewardVideo();
    return;
  }
  // Stored before showing, because a result arriving on the main thread runs at once and must find
  // it.
  _callback = std::move(callback);
  QuorvelAdvert::ShowRewardVideo(key);
}

void QuorvelManager::RewardVideoDelegate(AdEvent adEvent, bool rewarded) {
  engine::log::debug("quorvelsdk------RewardVideoDelegate--adEvent:-----{}", Quorvel::Api::QuorvelConstants::Name(adEvent));
  switch (adEvent) {
    case AdEvent::AdEventClose: {
      // Emptied before the call, so a second rewarded close finds nothing and only warns, and a
      // request made inside the callback keeps its own new callback.
      auto callback = std::exchange(_callback, nullptr);
      if (rewarded) {
        if (callback) {
          callback(true);
          engine::log::info("rewarded to users");
        } else {
          engine::log::warn("reward result with no request waiting; nothing paid");
        }
      }
      Utils::pauseUpdateFetchIcon = false;
      QuorvelAdvert::LoadRewardVideo();
      break;
    }
    case AdEvent::AdEventShowFail:
      _callback = nullptr;
      Utils::pauseUpdateFetchIcon = false;
      break;
    case AdEvent::AdEventClick:
      engine::log::info("ad is clicked");
      break;
    case AdEvent::AdEventShowSuccess:
      engine::log::info("ad is shown");
      break;
    case AdEvent::AdEventLoaded:
    // Load results leave a waiting callback untouched.
    case AdEvent::AdEventLoadFail:
      break;
  }
}
