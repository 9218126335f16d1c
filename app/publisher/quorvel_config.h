#pragma once
// Quorvel.Api.QuorvelConfig: the SDK's ids, read from the app's asset properties on every use
// (nothing is cached and no id lives in the code).
#include <string>
#include <string_view>

namespace Quorvel::Api {

class QuorvelConfig {
 public:
  static std::string getIdForVideo() { return getGameConfig("mPlacementId_rewardvideo_all"); }
  static std::string getIdForInterstitial() { return getGameConfig("mPlacementId_interstitial_all"); }
  static std::string getIdForSplash() { return getGameConfig("mPlacementId_splash_all"); }
  static std::string getAPPID() { return getGameConfig("mGameId_AppId"); }
  static std::string getAPPKEY() { return getGameConfig("mGameId_AppKey"); }
  static std::string getIdForBanner() { return getGameConfig("mPlacementId_native_all"); }
  static std::string getIdForAnalytic() { return getGameConfig("mGameId_analytic_key"); }
  static std::string getChannel() { return getGameConfig("mGameId_analytic_channel"); }

  // "" without an SDK bridge.
  static std::string getGameConfig(std::string_view key);
};

}  // namespace Quorvel::Api
