#pragma once
// DataParam: the chosen hero and princess skins, the first-interstitial flag and the interstitial
// pacing values, held in memory. The DataController loads and saves the first three.
#include <chrono>
#include <string_view>

class DataParam {
 public:
  static constexpr std::string_view CURRENTHERO = "currenthero";
  static constexpr std::string_view CURRENTPRINCESS = "currentprincess";
  static constexpr std::string_view SAVEHERO = "savehero";
  static constexpr std::string_view SAVEITEM = "saveitem";
  static constexpr std::string_view SAVECASTLE = "savecastle";
  static constexpr std::string_view SAVE_PRINCESS = "save_princess";
  static constexpr std::string_view TOTALCOIN = "totalcoin";
  static constexpr std::string_view FIRSTTIME = "firsttime";

  static inline int currentHero = 0;
  static inline int currentPrincess = 0;
  // 1 once the first interstitial has been shown.
  static inline int firsttime = 0;
  // Next-level index from which the first interstitial may show.
  static inline int levelpassshowad = 3;
  // Levels to pass between interstitials after the first.
  static inline int delayshowAds = 2;
  // Seconds that must pass between interstitials.
  static inline float timedelayShowAds = 20.0f;
  // Local time of the last interstitial; set by Initialize.
  static inline std::chrono::system_clock::time_point oldTimeShowAds{};

  // Sets oldTimeShowAds to the current local time once per process (the DataController's load
  // calls it, which is the first use at start-up).
  static void Initialize();

  // Whether the chosen hero's catalogue entry has a pet that turns with the hero (`HeroData::PetWithIndex`).
  static bool CheckCurrentHeroHasPet();

 private:
  static inline bool initialized_ = false;
};
