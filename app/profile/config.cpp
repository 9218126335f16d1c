/*
 * Turns a data document into a checked Config, and offers a small built-in one through Fallback.
 * FromData checks the field names first and then reads in a fixed order, because the rotation size
 * is tested against a count made from maxLevelCanReach and levelSkips. Numbers and lists that
 * break a rule go to fail, while a bad page address only draws a warning and is left empty.
 */
#include "app/profile/config.h"

#include <algorithm>

#include "engine/core/log.h"

namespace {
// Called for its side effect while statics are initialised; nothing reads the flag.
[[maybe_unused]] const bool registered = ResourceAsset<Config>::RegisterLoader();
}

namespace {
// An address the game hands to the browser: https only, a host, no spaces or control characters.
// A refused one is reported and left empty (its button opens nothing); the rest of the file stands.
std::string pageUrl(const engine::DataNode& doc, std::string_view name) {
  std::string url = doc.stringOr(name, "");
  // A missing or empty address is allowed and draws no warning.
  if (url.empty()) return url;
  constexpr std::string_view kScheme = "https://";
  // The scheme is eight characters long, so a ninth must exist and must not be another slash. The
  // size test comes first and keeps that index inside the string. The comparison is
  // case-sensitive: an upper-case scheme is refused.
  bool ok = url.size() > kScheme.size() && url.compare(0, kScheme.size(), kScheme) == 0 && url[kScheme.size()] != '/';
  // The unsigned type matters: where plain char is signed, UTF-8 bytes above 0x7f would be
  // negative and fail the first test. Here they pass.
  for (unsigned char c : url) ok = ok && c > 0x20 && c != 0x7f;
  if (ok) return url;
  doc[name].warn("must be an https:// address without spaces; the page will not open");
  return {};
}

// Keeps order and duplicates and sets no limits on the values; FromData checks those for each
// list.
std::vector<int> intList(const engine::DataNode& list) {
  std::vector<int> out;
  for (const engine::DataNode& e : list.requireArray().elements()) out.push_back(e.asInt());
  return out;
}
}  // namespace

std::shared_ptr<Config> Config::FromData(const engine::DataNode& doc) {
  doc.requireObject();
  // A field read anywhere below, the id table included, must be named here too, or allowOnly will
  // treat it as unknown.
  static constexpr std::string_view kFields[] = {
      "maxLevelCanReach", "levelSkips", "maxLevelWithOutTutotial", "levelFragment", "costPurchaseByStars",
      "rateConfigs", "valueIncreateWatchAdsWinLevel", "levelUnlockHardMode", "isDebug", "dayStartValentine",
      "monthStartValentine", "yearStartValentine", "dayEndValentine", "monthEndValentine", "yearEndValentine",
      "isPlayTest", "levelTest", "admobAppIdAndroid", "admobBannerIdAndroid", "admobInterstitialIdAndroid",
      "admobRewardedIdAndroid", "admobAppIdIos", "admobBannerIdIos", "admobInterstitialIdIos", "admobRewardedIdIos",
      "fanBannerPlacementIdAndroid", "fanInterstitialPlacementIdAndroid", "fanRewardedPlacementIdAndroid",
      "fanBannerPlacementIdIos", "fanInterstitialPlacementIdIos", "fanRewardedPlacementIdIos", "storePageUrl",
      "socialPageUrl"};
  doc.allowOnly(kFields);
  const std::string& file = doc.file();
  auto c = std::make_shared<Config>();
  // Level counts bound the loops below and the rotation the bridge builds from them.
  constexpr int kMaxLevels = 100'000;
  c->maxLevelCanReach = doc.require("maxLevelCanReach").asInt();
  if (c->maxLevelCanReach < 1) doc["maxLevelCanReach"].fail("must be at least 1");
  if (c->maxLevelCanReach > kMaxLevels) doc["maxLevelCanReach"].fail("must be at most " + std::to_string(kMaxLevels));
  c->levelSkips = intList(doc.require("levelSkips"));
  // A rotation that holds level 0 counts as unfilled and would be rebuilt on every load.
  if (std::find(c->levelSkips.begin(), c->levelSkips.end(), 0) == c->levelSkips.end())
    doc["levelSkips"].fail("must contain level 0");
  // Counts the levels from 0 to maxLevelCanReach - 1 that levelSkips does not name. Subtracting
  // the list's size would be wrong, since it may hold duplicates or levels out of range: with 10
  // levels and skips 0, 3, 3 and 12, only 0 and 3 drop out and rotated is 8.
  int rotated = 0;
  for (int i = 0; i < c->maxLevelCanReach; ++i)
    rotated += std::find(c->levelSkips.begin(), c->levelSkips.end(), i) == c->levelSkips.end();
  // The rotation slot is taken modulo the size less one, and the rebuild writes one slot per
  // level that is not skipped.
  c->maxLevelWithOutTutotial = doc.require("maxLevelWithOutTutotial").asInt();
  // A size of 1 would make the modulo divisor zero.
  if (c->maxLevelWithOutTutotial < 2) doc["maxLevelWithOutTutotial"].fail("must be at least 2");
  if (c->maxLevelWithOutTutotial > kMaxLevels)
    doc["maxLevelWithOutTutotial"].fail("must be at most " + std::to_string(kMaxLevels));
  // If 8 levels rotate, a size of 7 fails here, 8 passes quietly and 9 is accepted with the
  // warning below.
  if (c->maxLevelWithOutTutotial < rotated)
    doc["maxLevelWithOutTutotial"].fail("must be at least the number of authored levels not in levelSkips (" +
                                        std::to_string(rotated) + ")");
  if (c->maxLevelWithOutTutotial > rotated)
    engine::log::warn("{}: maxLevelWithOutTutotial {} leaves rotation slots empty ({} levels rotate); the rotation will "
                      "be rebuilt on every rotated load",
                      file, c->maxLevelWithOutTutotial, rotated);
  c->levelFragment = doc.intOr("levelFragment", 5);
  if (c->levelFragment < 1) doc["levelFragment"].fail("must be at least 1");
  c->costPurchaseByStars = intList(doc.require("costPurchaseByStars"));
  // The message spells out 30, 5 and 6, so it has to change together with kCastleMaps or
  // kStarsPerCastle.
  if (c->costPurchaseByStars.size() != static_cast<std::size_t>(kCastleMaps * kStarsPerCastle))
    doc["costPurchaseByStars"].fail("must hold 30 costs (5 stars for each of 6 castle maps)");
  // Zero is an allowed cost. Indexing the document node ties the failure to the exact entry.
  for (std::size_t i = 0; i < c->costPurchaseByStars.size(); ++i)
    if (c->costPurchaseByStars[i] < 0) doc["costPurchaseByStars"][i].fail("must not be negative");
  c->rateConfigs = intList(doc.require("rateConfigs"));
  if (c->rateConfigs.empty()) doc["rateConfigs"].fail("must hold at least one gap");
  // Unlike the costs above, a gap of zero is refused.
  for (std::size_t i = 0; i < c->rateConfigs.size(); ++i)
    if (c->rateConfigs[i] < 1) doc["rateConfigs"][i].fail("must be at least 1");
  c->valueIncreateWatchAdsWinLevel = doc.intOr("valueIncreateWatchAdsWinLevel", 5);
  if (c->valueIncreateWatchAdsWinLevel < 0) doc["valueIncreateWatchAdsWinLevel"].fail("must not be negative");
  c->levelUnlockHardMode = doc.intOr("levelUnlockHardMode", 300);
  if (c->levelUnlockHardMode < 0) doc["levelUnlockHardMode"].fail("must not be negative");
  c->isDebug = doc.boolOr("isDebug", false);
  // The date parts are taken as they stand, 0 when missing, so code that uses them cannot assume
  // they form a real date.
  c->dayStartValentine = doc.intOr("dayStartValentine", 0);
  c->monthStartValentine = doc.intOr("monthStartValentine", 0);
  c->yearStartValentine = doc.intOr("yearStartValentine", 0);
  c->dayEndValentine = doc.intOr("dayEndValentine", 0);
  c->monthEndValentine = doc.intOr("monthEndValentine", 0);
  c->yearEndValentine = doc.intOr("yearEndValentine", 0);
  c->isPlayTest = doc.boolOr("isPlayTest", false);
  c->levelTest = doc.stringOr("levelTest", "");
  c->storePageUrl = pageUrl(doc, "storePageUrl");
  c->socialPageUrl = pageUrl(doc, "socialPageUrl");
  // Pairs a document key with the member it fills, so that one loop can read all the ids. A new id
  // needs a row here and its name in kFields.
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
  // The member access id.field binds before the .* operator, so no further brackets are needed. A
  // missing id becomes an empty string.
  for (const Id& id : ids) (*c).*id.field = doc.stringOr(id.name, "");
  return c;
}

// Bypasses FromData, so these values have to meet its rules by hand: level 0 is skipped, all
// castle costs are present and there is one gap. The only level is the skipped one, so nothing
// rotates and the size of 2 comes from the lower limit. Fields not set here keep the defaults of
// Config.
std::shared_ptr<Config> Config::Fallback() {
  auto c = std::make_shared<Config>();
  c->maxLevelCanReach = 1;
  c->maxLevelWithOutTutotial = 2;
  c->levelSkips = {0};
  c->costPurchaseByStars.assign(kCastleMaps * kStarsPerCastle, 1000);
  c->rateConfigs = {10};
  return c;
}
