/*
 * Offers one static hook per milestone, together with event and parameter names as constants. The
 * two are not connected: no hook reads a constant. The class holds no state, so hooks can be
 * called in any order and from any thread; a body added later would run synchronously inside the
 * game code that calls it.
 */
#pragma once
// VostrelAnalytic: the game's analytics hooks at its milestones. Every hook has an empty body: the
// game calls them, nothing is sent. The names are kept for a future analytics back-end.
#include <string_view>

class VostrelAnalytic {
 public:
  // Static constexpr members are implicitly inline since C++17, so many source files can include
  // this header without a separate definition.
  static constexpr std::string_view EVENT_UNLOCK_SKIN_HERO = "unlock_skin_hero";
  static constexpr std::string_view EVENT_CLAIM_DAILREWARD = "daily_reward_claim";
  static constexpr std::string_view EVENT_CLAIM_DAILREWARD_BY_REWARD = "daily_reward_claim_by_ad_reward";
  static constexpr std::string_view EVENT_LEVEL_COMPLETE = "level_complete";
  // The spelling "faild" is part of the value, here and in "hard_level_faild"; code that compares
  // these strings must use it exactly.
  static constexpr std::string_view EVENT_LEVEL_FAILD = "level_faild";
  static constexpr std::string_view EVENT_LEVEL_START = "level_start";
  static constexpr std::string_view EVENT_LEVEL_SKIP = "level_skip";
  static constexpr std::string_view EVENT_LEVEL_SKIP_HARDMODE = "level_skip_hardmode";
  static constexpr std::string_view EVENT_AD_BANNER_REQUEST = "ad_banner_request";
  static constexpr std::string_view EVENT_AD_BANNER_IMPRESSION = "ad_banner_impression";
  static constexpr std::string_view EVENT_AD_INTERSTITIAL_REQUEST = "ad_interstitial_request";
  static constexpr std::string_view EVENT_AD_INTERSTITIAL_IMPRESSION = "ad_interstitial_impression";
  static constexpr std::string_view EVENT_AD_REWARD_REQUEST = "ad_reward_request";
  static constexpr std::string_view EVENT_AD_REWARD_IMPRESSION = "ad_reward_impression";
  static constexpr std::string_view EVENT_BUILD_CASTLE = "build_castle";
  static constexpr std::string_view EVENT_ACHIEVEMENT = "achievement";
  // A value does not always follow its constant's name: this one starts with "process_", so search
  // for both when tracing an event.
  static constexpr std::string_view EVENT_CLAIM_SKIN = "process_claim_skin";
  static constexpr std::string_view EVENT_ALL_HERO_UNLOCKED = "all_hero_unlocked";
  static constexpr std::string_view EVENT_ALL_CASTLE_BUILDED = "all_castle_builded";
  // Hard levels have their own names for start, complete and fail, but the skip is
  // "level_skip_hardmode": a test for the prefix "hard_level" finds three of the four.
  static constexpr std::string_view EVENT_HARD_LEVEL_COMPLETE = "hard_level_complete";
  static constexpr std::string_view EVENT_HARD_LEVEL_FAILD = "hard_level_faild";
  static constexpr std::string_view EVENT_HARD_LEVEL_START = "hard_level_start";
  static constexpr std::string_view EVENT_CLICK_CROSS_ADS = "click_cross_ads";
  static constexpr std::string_view EVENT_SHARE_FB_NEW_SKIN = "click_share_fb_new_skin";
  static constexpr std::string_view EVENT_SHARE_FB = "click_share_fbn";

  // The four seasonal rewards have parameter names here but no EVENT_ constant, although each has
  // a hook below.
  static constexpr std::string_view PARAM_HALLOWEEN_REWARD = "halloween_reward";
  static constexpr std::string_view PARAM_CHRISTMAS_REWARD = "christmas_reward";
  static constexpr std::string_view PARAM_LUNAR_NEWYEAR_REWARD = "lunar_new_year_reward";
  static constexpr std::string_view PARAM_VALENTINE_REWARD = "valentine_reward";
  static constexpr std::string_view PARAM_LEVEL_INDEX = "level_index";
  static constexpr std::string_view PARAM_SKIN_HERO = "skin_hero";
  static constexpr std::string_view PARAM_CURRENT_CURRENCY = "current_currency";
  static constexpr std::string_view PARAM_DAY_DAILYREWARD = "day_dailyreward";
  static constexpr std::string_view PARAM_AD_LOCATION = "ad_location";
  static constexpr std::string_view PARAM_SKIP_LOCATION = "skip_location";
  static constexpr std::string_view PARAM_CASTLE_ID = "castle_id";
  static constexpr std::string_view PARAM_CASTLE_STAR = "castle_star";
  static constexpr std::string_view PARAM_ACHIEVEMENT_NAME = "achievement_name";
  static constexpr std::string_view PARAM_ACHIEVEMENT_LEVEL = "achievement_level";

  // The level start, complete and fail hooks take the level index first and the currency second.
  // Parameter names are commented out because the empty bodies do not use them; a body that needs
  // one must restore its name.
  static void LogEventLevelStart(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventHardLevelStart(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventLevelComplete(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventHardLevelComplete(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventLevelFaild(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventHardLevelFaild(int /*levelIndex*/, int /*currency*/) {}
  // The ad request hooks carry no values, while the impression hooks take currency and level.
  static void LogEventAdInterstitialRequest() {}
  static void LogEventAdRewardRequest() {}
  // The order turns round here: currency, then level. Both are ints, so swapped arguments compile
  // silently. Level 4 with 250 coins is LogEventLevelStart(4, 250) but LogEventLevelSkip(250, 4).
  static void LogEventLevelSkip(int /*currency*/, int /*level*/) {}
  static void LogEventLevelSkipHardMode(int /*currency*/, int /*level*/) {}
  // The view does not own its text, so a body that keeps the name beyond the call must copy it
  // into a std::string.
  static void LogEventProcessClaimSkin(std::string_view /*nameSkin*/, int /*currency*/, int /*level*/) {}
  static void LogEventUnlockSkinHero(std::string_view /*nameSkinHero*/, int /*currency*/, int /*level*/) {}
  // The day comes before currency and level, in this hook and the next.
  static void LogEventClaimDailyReward(int /*day*/, int /*currency*/, int /*level*/) {}
  static void LogEventClaimDailyRewardByAdReward(int /*day*/, int /*currency*/, int /*level*/) {}
  // Four ints in a row that the compiler cannot tell apart: (250, 4, 2, 3) means currency 250,
  // level 4, castle 2, star 3.
  static void LogEventBuildCastle(int /*currency*/, int /*level*/, int /*castleId*/, int /*castleStar*/) {}
  static void LogEventAllCastleBuilded(int /*currency*/, int /*level*/) {}
  static void LogEventAllHeroUnlocked(int /*currency*/, int /*level*/) {}
  static void LogEventClaimLunarNewYearReward(std::string_view /*nameReward*/, int /*currency*/, int /*level*/) {}
  static void LogEventAdBannerRequest() {}
  static void LogEventAdBannerImpression(int /*currency*/, int /*level*/) {}
  static void LogEventAdInterstitialImpression(int /*currency*/, int /*level*/) {}
  static void LogEventAdRewardImpression(int /*currency*/, int /*level*/) {}
  static void LogEventClickCrossAds(int /*currency*/, int /*level*/) {}
  // Two different levels are passed: the achievement's own comes second, the game level last, with
  // currency between them.
  static void LogEventAchievement(std::string_view /*nameAchievement*/, int /*levelAchievement*/, int /*currency*/,
                                  int /*level*/) {}
  static void LogEventClaimHalloweenReward(std::string_view /*nameReward*/, int /*currency*/, int /*level*/) {}
  static void LogEventClaimXmasReward(std::string_view /*nameReward*/, int /*currency*/, int /*level*/) {}
  static void LogEventClaimValentineReward(std::string_view /*nameReward*/, int /*currency*/, int /*level*/) {}
  // Both share hooks return to the order level index, then currency.
  static void LogEventShareFb(int /*levelIndex*/, int /*currency*/) {}
  static void LogEventShareFbNewSkin(int /*levelIndex*/, int /*currency*/) {}
};
