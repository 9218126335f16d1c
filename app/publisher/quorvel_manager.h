#pragma once
// QuorvelManager: the scene-level manager through which the gameplay screen and the popups offer
// rewarded videos and learn whether one is ready. Found through Singleton<QuorvelManager>.
//
// A reward request is settled exactly once: the callback of the latest ShowRewardedVideo that
// found a video ready is called with true when that video closes with its reward, and is dropped
// when it closes without one or fails to show, so a repeated or unrequested "rewarded" result pays
// nothing. Utils::pauseUpdateFetchIcon, which the callers set around a request, is cleared however
// the request ends.
#include <functional>
#include <string_view>

#include "app/publisher/quorvel_constants.h"
#include "engine/core/registry.h"
#include "foundation/singleton.h"

class QuorvelManager : public Singleton<QuorvelManager> {
  VG_COMPONENT(QuorvelManager)
 public:
  // Registers the rewarded-video handler, then asks for a video and an interstitial.
  void start() override;

  bool IsRewardReady();
  // With a video ready: keeps the callback (replacing an earlier one) and shows the video under
  // `key`. Without one: asks for a load; the callback is neither kept nor called.
  void ShowRewardedVideo(std::string_view key, std::function<void(bool)> callback);
  void RewardVideoDelegate(Quorvel::Api::AdEvent adEvent, bool rewarded);

  // Whether a reward request is waiting for its video to close (tests, debug panel).
  bool HasPendingReward() const { return static_cast<bool>(_callback); }

 private:
  std::function<void(bool)> _callback;
};
