#include "app/profile/config.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/profile/resource_json.h"
#include "engine/core/log.h"

namespace {
[[maybe_unused]] const bool registered = ResourceAsset<Config>::RegisterLoader();
}

std::shared_ptr<Config> Config::FromJson(const nlohmann::json& doc, const std::string& file) {
  using namespace ResourceJson;
  Path root{file, ""};
  requireObject(doc, root);
  auto c = std::make_shared<Config>();
  c->maxLevelCanReach = requireInt(doc, root, "maxLevelCanReach");
  if (c->maxLevelCanReach < 1) root.field("maxLevelCanReach").fail("must be at least 1");
  c->levelSkips = requireIntArray(doc, root, "levelSkips");
  // A rotation that holds level 0 counts as unfilled and would be rebuilt on every load.
  if (std::find(c->levelSkips.begin(), c->levelSkips.end(), 0) == c->levelSkips.end())
    root.field("levelSkips").fail("must contain level 0");
  int rotated = 0;
  for (int i = 0; i < c->maxLevelCanReach; ++i)
    rotated += std::find(c->levelSkips.begin(), c->levelSkips.end(), i) == c->levelSkips.end();
  c->maxLevelWithOutTutotial = requireInt(doc, root, "maxLevelWithOutTutotial");
  // The rotation slot is taken modulo the size less one, and the rebuild writes one slot per
  // level that is not skipped.
  if (c->maxLevelWithOutTutotial < 2) root.field("maxLevelWithOutTutotial").fail("must be at least 2");
  if (c->maxLevelWithOutTutotial < rotated)
    root.field("maxLevelWithOutTutotial")
        .fail("must be at least the number of authored levels not in levelSkips (" + std::to_string(rotated) + ")");
  if (c->maxLevelWithOutTutotial > rotated)
    engine::log::warn("{}: maxLevelWithOutTutotial {} leaves rotation slots empty ({} levels rotate); the rotation will "
                      "be rebuilt on every rotated load",
                      file, c->maxLevelWithOutTutotial, rotated);
  c->levelFragment = intOr(doc, root, "levelFragment", 5);
  if (c->levelFragment < 1) root.field("levelFragment").fail("must be at least 1");
  c->costPurchaseByStars = requireIntArray(doc, root, "costPurchaseByStars");
  if (c->costPurchaseByStars.size() != static_cast<std::size_t>(kCastleMaps * kStarsPerCastle))
    root.field("costPurchaseByStars").fail("must hold 30 costs (5 stars for each of 6 castle maps)");
  for (std::size_t i = 0; i < c->costPurchaseByStars.size(); ++i)
    if (c->costPurchaseByStars[i] < 0) root.field("costPurchaseByStars").index(i).fail("must not be negative");
  c->rateConfigs = requireIntArray(doc, root, "rateConfigs");
  if (c->rateConfigs.empty()) root.field("rateConfigs").fail("must hold at least one gap");
  for (std::size_t i = 0; i < c->rateConfigs.size(); ++i)
    if (c->rateConfigs[i] < 1) root.field("rateConfigs").index(i).fail("must be at least 1");
  c->valueIncreateWatchAdsWinLevel = intOr(doc, root, "valueIncreateWatchAdsWinLevel", 5);
  if (c->valueIncreateWatchAdsWinLevel < 0) root.field("valueIncreateWatchAdsWinLevel").fail("must not be negative");
  c->levelUnlockHardMode = intOr(doc, root, "levelUnlockHardMode", 300);
  if (c->levelUnlockHardMode < 0) root.field("levelUnlockHardMode").fail("must not be negative");
  c->isDebug = boolOr(doc, root, "isDebug", false);
  c->dayStartValentine = intOr(doc, root, "dayStartValentine", 0);
  c->monthStartValentine = intOr(doc, root, "monthStartValentine", 0);
  c->yearStartValentine = intOr(doc, root, "yearStartValentine", 0);
  c->dayEndValentine = intOr(doc, root, "dayEndValentine", 0);
  c->monthEndValentine = intOr(doc, root, "monthEndValentine", 0);
  c->yearEndValentine = intOr(doc, root, "yearEndValentine", 0);
  c->isPlayTest = boolOr(doc, root, "isPlayTest", false);
  c->levelTest = stringOr(doc, root, "levelTest", "");
  struct Id {
    const char* name;
    std::string Config::*field;
  };
  static const Id ids[] = {
      {"admobAppIdAndroid", &Config::admobAppIdAndroid},
      {"admobBannerIdAndroid", &Config::admobBannerIdAndroid},
      {"admobInterstitialIdAndroid", &Config::admobInterstitialIdAndroid},
      {"admobRewardedIdAndroid", &Config::admobRewardedIdAndroid},
      {"admobAppIdIos", &Config::admobAppIdIos},
      {"admobBannerIdIos", &Config::admobBannerIdIos},
      {"admobInterstitialIdIos", &Config::admobInterstitialIdIos},
      {"admobRewardedIdIos", &Config::admobRewardedIdIos},
      {"fanBannerPlacementIdAndroid", &Config::fanBannerPlacementIdAndroid},
      {"fanInterstitialPlacementIdAndroid", &Config::fanInterstitialPlacementIdAndroid},
      {"fanRewardedPlacementIdAndroid", &Config::fanRewardedPlacementIdAndroid},
      {"fanBannerPlacementIdIos", &Config::fanBannerPlacementIdIos},
      {"fanInterstitialPlacementIdIos", &Config::fanInterstitialPlacementIdIos},
      {"fanRewardedPlacementIdIos", &Config::fanRewardedPlacementIdIos},
  };
  for (const Id& id : ids) (*c).*id.field = stringOr(doc, root, id.name, "");
  return c;
}

std::shared_ptr<Config> Config::Fallback() {
  auto c = std::make_shared<Config>();
  c->maxLevelCanReach = 1;
  c->maxLevelWithOutTutotial = 2;
  c->levelSkips = {0};
  c->costPurchaseByStars.assign(kCastleMaps * kStarsPerCastle, 1000);
  c->rateConfigs = {10};
  return c;
}
