/*
 * Puts a rewarded video between a request and its grant, holding the video-ready icons still until
 * the video's result arrives.
 */
#include "menus/rewarded_video.h"

#include "app/profile/utils.h"
#include "app/publisher/quorvel_manager.h"
#include "app/publisher/vostrel_analytic.h"

void RewardedVideo::Ask(std::string_view placement, std::function<void()> grant) {
  if (!Utils::IsMobile()) {
    if (grant) grant();
    return;
  }
  auto* ads = QuorvelManager::Instance();
  if (!ads) return;
  Utils::pauseUpdateFetchIcon = true;
  VostrelAnalytic::LogEventAdRewardRequest();
  ads->ShowRewardedVideo(placement, [grant = std::move(grant)](bool rewarded) {
    if (rewarded && grant) grant();
    // Released for an unrewarded result too, otherwise the icons would stay frozen.
    Utils::pauseUpdateFetchIcon = false;
  });
}
