#pragma once
// Utils: level and room progress, the daily-reward stamp, a few platform checks and the in-memory
// run state. Stored values write through at once; the static fields are memory only and Utils
// never saves them itself (the coin count is saved by the DataController).
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/math.h"

class Utils {
 public:
  // Tags that level code compares.
  static constexpr std::string_view TAG_STICKBARRIE = "StickBarrie";
  static constexpr std::string_view TAG_LAVA = "Trap_Lava";
  static constexpr std::string_view TAG_ICE_WATER = "Ice";
  static constexpr std::string_view TAG_GAS = "Trap_Gas";
  static constexpr std::string_view TAG_WIN = "Tag_Win";
  static constexpr std::string_view TAG_STONE = "Tag_Stone";
  static constexpr std::string_view TAG_CHEST = "Chest";
  static constexpr std::string_view TAG_ITEM = "Item";
  static constexpr std::string_view TAG_WALL_BOTTOM = "Wall_Bottom";
  static constexpr std::string_view TAG_SWORD = "Sword";

  static constexpr std::string_view KEY_DAILY_REWARD = "ivra.velgard.KEY_DAILY_REWARD";
  static constexpr std::string_view KEY_CURRENT_DAILY_GIFT = "ivra.velgard.KEY_CURRENT_DAILY_GIFT";

  // Memory-only run state.
  static inline int currentCoin = 0;
  static inline bool pauseUpdateFetchIcon = false;
  static inline int roomId = 0;
  static inline int roomItemId = 0;
  static inline bool showNewRoom = false;
  static inline bool isHardMode = false;
  static inline std::string tempCountryCode;
  static inline int curDailyGift = 1;
  // A claim advanced the day counter in this run; it lapses at the next local midnight (see
  // RollDailyGift), so a run that crosses midnight offers the new day.
  static inline bool cantakegiftdaily = false;
  static inline std::string cantakegiftdailyOn;  // the day stamp of that claim

  static int CurrentLevel();
  static void CurrentLevel(int index);
  static int CurrentHardLevel();
  static void CurrentHardLevel(int index);
  // Hard levels "HardLevel1".."HardLevel60": one grid button each; the next after the last is the first.
  static constexpr int kHardLevelCount = 60;
  static void AdvanceHardLevel();
  static int MaxLevel();
  static void MaxLevel(int index);
  static int CurrentRoom();
  static void CurrentRoom(int room);
  static int CurrentMenuRoom();
  static void CurrentMenuRoom(int room);
  static int MaxHardLevel();
  static void MaxHardLevel(int index);
  static int GetCacheLevelIndex(int index);
  static void SetCacheLevelIndex(int index, int level);
  static int FlagOutLevel();
  static void FlagOutLevel(int value);
  static int NgAdd();
  static void NgAdd(int value);

  // The coin reward of a won level.
  static int CoinReward() { return 200; }
  // Coins are saved by the DataController; these stay for their callers.
  static void SaveCoin() {}
  static void SaveGameData() {}
  static void LoadGameData();
  static void SaveDailyGift();

  // The stored claim stamp ("" when none), storing today's, and whether today's was taken. A claim
  // counts as taken until a later calendar day (a clock set back does not reopen it). A stamp
  // stored without its year (older profiles) counts only on the same day and month.
  static std::string SReward();
  static void HasClaimReward();
  static bool IsClaimReward();
  // "day_month_year" of a local date, without leading zeros (5 March 2024: "5_3_2024").
  static std::string DayStamp(std::chrono::system_clock::time_point local);
  // Marks that a claim advanced the day counter today; RollDailyGift clears the mark once the
  // local date has moved on.
  static void TakeGiftDaily();
  static void RollDailyGift();

  // On a phone; on the desktop the publisher SDK simulator stands in for the phone, so this is
  // true exactly when an SDK bridge is installed.
  static bool IsMobile();
  static bool CheckInternetConnection();
  // Facing sign toward target: 1 when self is left of it, else -1 (equal x gives -1).
  static int ChangeScale(engine::Vec2 self, engine::Vec2 target) { return self.x < target.x ? 1 : -1; }
  // Opens the store page on a phone, an empty address elsewhere.
  static void GotoStore();
  // The current local time on the engine's clock (the system clock without an engine).
  static std::chrono::system_clock::time_point LocalNow();
};
