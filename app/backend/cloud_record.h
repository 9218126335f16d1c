#pragma once
// The cloud copy of the player's profile: four user-data strings "data_part1" to "data_part4",
// fields joined by "_" (table in docs/backend.md). Integers in decimal, flags "True"/"False"
// (read without regard to case), the win-progress float in the "C" locale both ways.
//
// Text fields (name, country, ids, the unlock lists' JSON) are escaped so that no value can shift
// the fields after it: "%" is written "%25" and "_" "%5F"; reading turns "%XX" back and leaves any
// other "%" as it is, so records written before the escaping read as they were.
//
// Decode reads and checks every entry that is present before anything is written; a record that
// fails anywhere is refused as a whole with the entry and field that failed.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct CloudRecord {
  struct Part1 {
    int dataVersion = 0;
    int currentLevel = 0, currentCoin = 0, currentHardLevel = 0, maxLevel = 0;
    int currentRoom = 0, currentMenuRoom = 0, maxHardLevel = 0, curDailyGift = 1;
    bool userSound = true, userMusic = true, userVibrate = false, userRated = false;
    int countShowRate = 0, lastLevelShowRate = 0;
  };
  struct Part2 {
    bool introduceThief = false, introduceDemon = false, introduceDragon = false;
    bool dontShowUpdateAgain = false;
    int castleCurrentMap = 0, weekNumber = 0;
    std::string userName, userCountryCode;
    bool notiHardMode = false;
    std::string customId, playerId;
    bool allHeroUnlocked = false, allCastleBuilded = false, storyIntro = false;
    float winProgress = 0;
  };
  // The stored JSON texts of the four unlock lists, as they are ("" for a key never written).
  struct Part3 {
    std::string savehero, saveitem, savePrincess, savecastle;
  };
  struct Part4 {
    int currentHero = 0, currentPrincess = 0, currentChocolate = 0, currentLuckyMoney = 0;
    std::array<std::optional<bool>, 3> lunarNewYearRewards, valentineRewards;  // absent: left alone
    std::optional<int> countPlayLevel;                                       // absent in 10-field records
  };

  std::optional<Part1> part1;
  std::optional<Part2> part2;
  std::optional<Part3> part3;
  std::optional<Part4> part4;

  static constexpr std::string_view kPart1 = "data_part1", kPart2 = "data_part2", kPart3 = "data_part3",
                                    kPart4 = "data_part4";

  // The whole profile from the store and memory, as an upload sends it.
  static CloudRecord FromProfile();
  // The four user-data entries.
  std::map<std::string, std::string> Encode() const;
  // Reads every present entry; nullopt with `error` ("data_part2 field 17 (WinProgress): ...")
  // when any of them is malformed. Entries other than the four are ignored.
  static std::optional<CloudRecord> Decode(const std::map<std::string, std::string>& entries, std::string* error);
  // Restore steps: the data version becomes serverVersion + 2, then every present part is written
  // back to its accessors and keys, and the first-interstitial flag is reloaded from "firsttime".
  void ApplyToProfile(int serverVersion) const;
  // Owned hero and princess skins in the record's lists, each list counted up to its catalogue.
  int SkinCount() const;

  static std::string Escape(std::string_view text);
  static std::string Unescape(std::string_view text);
};
