#pragma once
// BridgeData: the long-lived manager that carries loaded templates from one scene to the next. It
// loads level, hard-level and room templates by key, holds the ones the boot, the menu and the
// gameplay scene hand over to each other, serves level indices past the authored levels from a
// shuffled rotation of authored levels, detects the player's country once through an IP
// geolocation service, and holds the table of 230 countries. Its object must be marked
// dontDestroy so that it lives from the boot scene to the end of the process.
//
//   {"type": "BridgeData", "dontDestroy": true}
//
// Level templates are plain templates with the level index they were loaded for beside them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bridge/country.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "foundation/singleton.h"

// A level template with the authored level index it was loaded for.
struct LevelTemplate {
  std::shared_ptr<engine::Template> map;
  int CurrentLevelIndex = 0;
  explicit operator bool() const { return map != nullptr; }
};

class BridgeData : public Singleton<BridgeData> {
  VG_COMPONENT(BridgeData)
 public:
  // What GetLevel answers: the template and the authored level index actually loaded.
  struct LevelLoad {
    std::shared_ptr<engine::Template> level;
    int index = 0;
  };
  enum class Detection { NotStarted, Running, Answered, Failed };

  // Hand-over fields: the bridge only holds them; its callers fill and read them.
  LevelTemplate previousLevelLoaded;
  LevelTemplate nextLevelLoaded;
  std::shared_ptr<engine::Template> menuRoomPrefab, currentRoomPrefab, newRoomPrefab;
  std::shared_ptr<engine::Template> introPrefab;
  bool isReplay = false;

  std::vector<int> CacheLevels;          // the rotation: one authored level index per slot
  std::optional<Country> CountryData;    // the geolocation reply, once read
  std::vector<std::string> BannedUsers;  // names kept off the level leaderboard; never filled

  std::vector<std::string> countryCodes;  // 230 two-letter codes ...
  std::vector<std::string> countryName;   // ... and their names, parallel

  BridgeData();
  // Reloads the stored rotation.
  void start() override;

  // "Level{n}" of the authored level that `levelIndex` plays (see LevelToLoad). A failed load
  // ends the task with its error. Each load first asks for a rewarded video when none is ready.
  engine::Task<LevelLoad> GetLevel(int levelIndex);
  engine::Task<std::shared_ptr<engine::Template>> GetHardLevel(int hardLevel);  // "HardLevel{hardLevel+1}"
  engine::Task<std::shared_ptr<engine::Template>> GetRoom(int index);           // RoomKey(index)
  static std::string RoomKey(int index);                                        // "Room{index+1}"

  // The authored level index that `levelIndex` plays: itself below Config::MaxLevelCanReach,
  // else the level in its rotation slot, (levelIndex - MaxLevelCanReach) mod (rotation size - 1),
  // rebuilding the rotation first when it is stale, unfilled or due for a reshuffle.
  int LevelToLoad(int levelIndex);
  void CheckCacheLevel();
  void MakeCacheLevel();

  // Starts the country request when no country code is saved and a service is set.
  void StartDetectCountry();
  // The saved code, else the code worked out in this run, else the reply's code ("US" when it
  // is empty or not in the table), which is then saved. While no reply has been read, "US" is
  // answered but neither kept nor saved, so a later answer still counts.
  std::string GetCountryCode();
  // The name of the first entry with exactly that code; "" when there is none.
  std::string GetCountryName(std::string_view code) const;
  bool IsUserBanned() const;
  Detection CountryDetection() const { return detection_; }
  // The code GetCountryCode gives will not change any more in this run.
  bool CountryKnown() const;

 private:
  engine::Routine DetectCountry(std::string url, int timeoutMs, int connectTimeoutMs);
  bool validCode(std::string_view code) const;
  static int rotationSize();

  std::string _country;
  Detection detection_ = Detection::NotStarted;
};
