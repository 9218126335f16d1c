#pragma once
// Data: the player's settings, names, event and backend values in the preference store. Every
// accessor names its key and its default and writes through at once; nothing is cached. Flags are
// stored as the integers 1 and 0 and read as "greater than 0".
//
// Getters and setters share the member's name: Data::UserSound() reads, Data::UserSound(false)
// writes.
#include <cstdint>
#include <string>
#include <string_view>

class Data {
 public:
  static bool UserSound();
  static void UserSound(bool on);
  static bool UserMusic();
  static void UserMusic(bool on);
  static bool UserVibrate();
  static void UserVibrate(bool on);
  static bool UserRated();
  static void UserRated(bool rated);
  static int CountShowRate();
  static void CountShowRate(int count);
  static int LastLevelShowRate();
  static void LastLevelShowRate(int level);
  static float WinProgress();
  static void WinProgress(float fill);
  static bool AllHeroUnlocked();
  static void AllHeroUnlocked(bool on);
  static bool AllCastleBuilded();
  static void AllCastleBuilded(bool on);
  static bool StoryIntro();
  static void StoryIntro(bool seen);
  // `key` is the whole key, "IntroduceEnemy" followed by the enemy's name.
  static bool GetStateIntroduce(std::string_view key);
  static void SetStateIntroduce(std::string_view key, bool shown);
  static bool DontShowUpdateAgain();
  static void DontShowUpdateAgain(bool on);
  static int CastleCurrentMap();
  static void CastleCurrentMap(int map);
  static int WeekNumber();
  static void WeekNumber(int weeks);
  static std::string UserName();
  static void UserName(std::string_view name);
  static std::string UserCountryCode();
  static void UserCountryCode(std::string_view code);
  static bool NotiHardMode();
  static void NotiHardMode(bool shown);
  static int CurrentLuckyMoney();
  static void CurrentLuckyMoney(int amount);
  static bool GetStatusRewardLunaNewYear(int id);
  static void SetStatusRewardLunaNewYear(int id, bool claimed);
  static bool RewardTop100LunaNewYear();
  static void RewardTop100LunaNewYear(bool on);
  static int CurrentChocolate();
  static void CurrentChocolate(int amount);
  static bool GetStatusRewardValentine(int id);
  static void SetStatusRewardValentine(int id, bool claimed);
  static bool RewardTop100Valentine();
  static void RewardTop100Valentine(bool on);
  // The backend login id: the stored one, or a new one made and stored on the first read.
  static std::string CustomId();
  static void CustomId(std::string_view id);
  static std::string PlayerId();
  static void PlayerId(std::string_view id);
  static int DataVersion();
  static void DataVersion(int version);
  static int CountPlayLevel();
  static void CountPlayLevel(int count);

  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view id, bool value);

  // The Valentine event is switched off.
  static bool IsValentineStarted() { return false; }

  // Reads a flag key the way every accessor does (a positive integer is true).
  static bool ReadFlag(std::string_view key, bool defaultValue);
  static void WriteFlag(std::string_view key, bool value);
};
