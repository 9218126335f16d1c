#pragma once
// Config: the game's configuration (resource "Config"): level counts and the rotation, castle
// costs, rate-us gaps, the level-end video multiple, hard-mode level and the debug switch. The
// values are checked when loaded so that the level rotation can always work (see docs/profile.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/profile/resource_asset.h"

class Config {
 public:
  static constexpr std::string_view kResource = "Config";
  static constexpr int kCastleMaps = 6;
  static constexpr int kStarsPerCastle = 5;

  int maxLevelCanReach = 0;          // number of authored levels
  int maxLevelWithOutTutotial = 0;   // size of the level rotation
  int levelFragment = 5;
  std::vector<int> costPurchaseByStars;  // 5 per castle map: map m from star s at m * 5 + s
  std::vector<int> rateConfigs;          // level gaps between rate-us prompts; the last repeats
  int valueIncreateWatchAdsWinLevel = 5;
  std::vector<int> levelSkips;           // authored levels the rotation leaves out
  int levelUnlockHardMode = 300;
  bool isDebug = false;
  int dayStartValentine = 0, monthStartValentine = 0, yearStartValentine = 0;
  int dayEndValentine = 0, monthEndValentine = 0, yearEndValentine = 0;
  bool isPlayTest = false;
  std::string levelTest;
  // The game's store page (rate-us) and its social group page: https addresses, or empty when
  // none is set or the configured one was refused at load.
  std::string storePageUrl, socialPageUrl;
  // Ad-unit ids of two networks; nothing calls their accessors and the publisher SDK reads its
  // own ids from its properties file.
  std::string admobAppIdAndroid, admobBannerIdAndroid, admobInterstitialIdAndroid, admobRewardedIdAndroid;
  std::string admobAppIdIos, admobBannerIdIos, admobInterstitialIdIos, admobRewardedIdIos;
  std::string fanBannerPlacementIdAndroid, fanInterstitialPlacementIdAndroid, fanRewardedPlacementIdAndroid;
  std::string fanBannerPlacementIdIos, fanInterstitialPlacementIdIos, fanRewardedPlacementIdIos;

  static int MaxLevelCanReach() { return Get().maxLevelCanReach; }
  static int MaxLevelWithOutTutotial() { return Get().maxLevelWithOutTutotial; }
  static int LevelFragment() { return Get().levelFragment; }
  static const std::vector<int>& CostPurchaseByStars() { return Get().costPurchaseByStars; }
  static const std::vector<int>& RateConfigs() { return Get().rateConfigs; }
  static int ValueIncreateWatchAdsWinLevel() { return Get().valueIncreateWatchAdsWinLevel; }
  static const std::vector<int>& LevelSkips() { return Get().levelSkips; }
  static int LevelUnlockHardMode() { return Get().levelUnlockHardMode; }
  static const std::string& StorePageUrl() { return Get().storePageUrl; }
  static const std::string& SocialPageUrl() { return Get().socialPageUrl; }
  static bool IsDebug() { return Get().isDebug; }
  static int DayStartValentine() { return Get().dayStartValentine; }
  static int MonthStartValentine() { return Get().monthStartValentine; }
  static int YearStartValentine() { return Get().yearStartValentine; }
  static int DayEndValentine() { return Get().dayEndValentine; }
  static int MonthEndValentine() { return Get().monthEndValentine; }
  static int YearEndValentine() { return Get().yearEndValentine; }
  static const std::string& AdmobAppId() { return Get().admobAppIdAndroid; }
  static const std::string& AdmobBannerId() { return Get().admobBannerIdAndroid; }
  static const std::string& AdmobInterstitialId() { return Get().admobInterstitialIdAndroid; }
  static const std::string& AdmobRewardedId() { return Get().admobRewardedIdAndroid; }
  static const std::string& FanBannerPlacementId() { return Get().fanBannerPlacementIdAndroid; }
  static const std::string& FanInterstitialPlacementId() { return Get().fanInterstitialPlacementIdAndroid; }
  static const std::string& FanRewardedPlacementId() { return Get().fanRewardedPlacementIdAndroid; }

  static const Config& Get() { return ResourceAsset<Config>::Get(); }
  // Throws DataError naming the file and field when a value breaks the rules in docs/profile.md.
  static std::shared_ptr<Config> FromData(const engine::DataNode& doc);
  // One authored level, a rotation of two, flat castle costs: safe, if dull.
  static std::shared_ptr<Config> Fallback();
};
