// The profile key table: each accessor's key, type and default, written through to a real store
// and read back after the store was closed and reopened.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "app/profile/data.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/clock.h"
#include "engine/platform/platform.h"
#include "foundation/id64_generator.h"
#include "tests/app/profile_fixture.h"

using namespace std::chrono;
using engine::Prefs;

namespace {

// Checks that each profile accessor uses the expected Prefs key, type and default. keyTable
// describes the accessors as data, text turns their values into comparable strings, and raw reads
// the same keys past the accessors. The main test reads the defaults, writes every row, restarts
// and compares both views, so a value held only in memory fails. The remaining tests cover flags,
// daily rewards and the custom id, which is generated on first read and must then stay the same.
// Tests that depend on the date install a fixed clock first.
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int v) { return std::to_string(v); }
// std::to_string would print 0.600000 here, while the rows expect the short form 0.6.
std::string text(float v) { return engine::format("{}", v); }

// Selects the typed Prefs getter that raw uses for a key.
enum class Kind { Int, Float, String };

// One accessor under test. Reading and writing are kept as functions so they run when the test
// loop calls them, not while the table is being built.
struct KeyRow {
  const char* key;
  Kind kind;
  std::function<std::string()> read;
  std::string fresh;             // what a new profile reads
  std::function<void()> write;   // writes a value other than the default
  std::string written;           // what read() gives afterwards
  std::string stored;            // what the store holds under key
};

// Reads the store directly, which catches an accessor pair that agrees with itself but uses the
// wrong key or type. The fallbacks -999 and <missing> match no row, so an absent key fails.
std::string raw(const KeyRow& r) {
  switch (r.kind) {
    case Kind::Int: return std::to_string(Prefs::getInt(r.key, -999));
    case Kind::Float: return text(Prefs::getFloat(r.key, -999.f));
    case Kind::String: return Prefs::getString(r.key, "<missing>");
  }
  // Reached only if kind holds a value outside the enum.
  return {};
}

// 5 March 2024, 10:00 local time (UTC+7).
std::shared_ptr<engine::FixedClock> march5() {
  // 03:00 UTC plus the seven-hour offset gives 10:00 local time on the same day.
  return std::make_shared<engine::FixedClock>(sys_days{2024y / March / 5} + 3h, hours(7));
}

std::vector<KeyRow> keyTable() {
  using D = Data;
  using U = Utils;
  // Flags are stored as the integers 0 and 1 and not as text. Numbered keys end in the index given
  // to the accessor, so index 5 reads cache_level_index_5. The claim row stores the current date
  // and therefore needs the clock from march5().
  return {
      {"sound_state", Kind::Int, [] { return text(D::UserSound()); }, "true", [] { D::UserSound(false); }, "false", "0"},
      {"music_state", Kind::Int, [] { return text(D::UserMusic()); }, "true", [] { D::UserMusic(false); }, "false", "0"},
      {"vibrate_state", Kind::Int, [] { return text(D::UserVibrate()); }, "false", [] { D::UserVibrate(true); }, "true", "1"},
      {"rate_us", Kind::Int, [] { return text(D::UserRated()); }, "false", [] { D::UserRated(true); }, "true", "1"},
      {"count_show_rate", Kind::Int, [] { return text(D::CountShowRate()); }, "0", [] { D::CountShowRate(4); }, "4", "4"},
      {"last_level_show_rate", Kind::Int, [] { return text(D::LastLevelShowRate()); }, "0", [] { D::LastLevelShowRate(7); }, "7", "7"},
      {"win_progress", Kind::Float, [] { return text(D::WinProgress()); }, "0", [] { D::WinProgress(0.6f); }, "0.6", "0.6"},
      {"all_hero_unlocked", Kind::Int, [] { return text(D::AllHeroUnlocked()); }, "false", [] { D::AllHeroUnlocked(true); }, "true", "1"},
      {"all_castle_builded", Kind::Int, [] { return text(D::AllCastleBuilded()); }, "false", [] { D::AllCastleBuilded(true); }, "true", "1"},
      {"story_intro", Kind::Int, [] { return text(D::StoryIntro()); }, "false", [] { D::StoryIntro(true); }, "true", "1"},
      {"IntroduceEnemyDragon", Kind::Int, [] { return text(D::GetStateIntroduce("IntroduceEnemyDragon")); }, "false",
       [] { D::SetStateIntroduce("IntroduceEnemyDragon", true); }, "true", "1"},
      {"dont_show_update", Kind::Int, [] { return text(D::DontShowUpdateAgain()); }, "false", [] { D::DontShowUpdateAgain(true); }, "true", "1"},
      {"castle_current_map", Kind::Int, [] { return text(D::CastleCurrentMap()); }, "0", [] { D::CastleCurrentMap(3); }, "3", "3"},
      {"week_number", Kind::Int, [] { return text(D::WeekNumber()); }, "0", [] { D::WeekNumber(2); }, "2", "2"},
      {"user_name", Kind::String, [] { return D::UserName(); }, "", [] { D::UserName("小明"); }, "小明", "小明"},
      {"user_country_code", Kind::String, [] { return D::UserCountryCode(); }, "", [] { D::UserCountryCode("VN"); }, "VN", "VN"},
      {"noti_hardmode", Kind::Int, [] { return text(D::NotiHardMode()); }, "false", [] { D::NotiHardMode(true); }, "true", "1"},
      {"current_lucky_money", Kind::Int, [] { return text(D::CurrentLuckyMoney()); }, "0", [] { D::CurrentLuckyMoney(88); }, "88", "88"},
      {"reward_luna_newyear_2", Kind::Int, [] { return text(D::GetStatusRewardLunaNewYear(2)); }, "false",
       [] { D::SetStatusRewardLunaNewYear(2, true); }, "true", "1"},
      {"reward_top100_luna_newyear", Kind::Int, [] { return text(D::RewardTop100LunaNewYear()); }, "false",
       [] { D::RewardTop100LunaNewYear(true); }, "true", "1"},
      {"current_chocolate", Kind::Int, [] { return text(D::CurrentChocolate()); }, "0", [] { D::CurrentChocolate(9); }, "9", "9"},
      {"reward_valentine_0", Kind::Int, [] { return text(D::GetStatusRewardValentine(0)); }, "false",
       [] { D::SetStatusRewardValentine(0, true); }, "true", "1"},
      {"reward_top100_valentine", Kind::Int, [] { return text(D::RewardTop100Valentine()); }, "false",
       [] { D::RewardTop100Valentine(true); }, "true", "1"},
      {"playerid", Kind::String, [] { return D::PlayerId(); }, "", [] { D::PlayerId("A1B2"); }, "A1B2", "A1B2"},
      {"data_version", Kind::Int, [] { return text(D::DataVersion()); }, "0", [] { D::DataVersion(3); }, "3", "3"},
      {"count_play_level", Kind::Int, [] { return text(D::CountPlayLevel()); }, "0", [] { D::CountPlayLevel(5); }, "5", "5"},
      {"current_level_play", Kind::Int, [] { return text(U::CurrentLevel()); }, "0", [] { U::CurrentLevel(41); }, "41", "41"},
      {"current_hard_level_play", Kind::Int, [] { return text(U::CurrentHardLevel()); }, "0", [] { U::CurrentHardLevel(2); }, "2", "2"},
      {"max_level_play", Kind::Int, [] { return text(U::MaxLevel()); }, "0", [] { U::MaxLevel(42); }, "42", "42"},
      {"current_room", Kind::Int, [] { return text(U::CurrentRoom()); }, "0", [] { U::CurrentRoom(1); }, "1", "1"},
      {"current_menu_room", Kind::Int, [] { return text(U::CurrentMenuRoom()); }, "0", [] { U::CurrentMenuRoom(1); }, "1", "1"},
      {"max_hard_level_play", Kind::Int, [] { return text(U::MaxHardLevel()); }, "0", [] { U::MaxHardLevel(6); }, "6", "6"},
      {"cache_level_index_5", Kind::Int, [] { return text(U::GetCacheLevelIndex(5)); }, "0", [] { U::SetCacheLevelIndex(5, 9); }, "9", "9"},
      {"flag_out_level", Kind::Int, [] { return text(U::FlagOutLevel()); }, "0", [] { U::FlagOutLevel(1); }, "1", "1"},
      {"ngadd", Kind::Int, [] { return text(U::NgAdd()); }, "0", [] { U::NgAdd(1); }, "1", "1"},
      {"ivra.velgard.KEY_DAILY_REWARD", Kind::String, [] { return U::SReward(); }, "", [] { U::HasClaimReward(); }, "5_3_2024", "5_3_2024"},
      {"ivra.velgard.KEY_CURRENT_DAILY_GIFT", Kind::Int,
       [] {
         // curDailyGift is a static copy, so it has to be refilled from the store before reading;
         // otherwise the value left in memory would pass even if nothing was saved.
         U::LoadGameData();
         return text(U::curDailyGift);
       },
       "1",
       [] {
         // Assigning the static changes memory only; the save call is what puts it under the key.
         U::curDailyGift = 4;
         U::SaveDailyGift();
       },
       "4", "4"},
  };
}

class ProfileKeysTest : public app_test::ProfileTest {};

TEST_F(ProfileKeysTest, EveryKeyReadsItsDefaultThenKeepsWhatWasWrittenAcrossARestart) {
  eng().setClock(march5());
  auto rows = keyTable();
  // All defaults are read before anything is written, so no row sees the effect of another.
  for (const auto& r : rows) EXPECT_EQ(r.read(), r.fresh) << r.key;
  // All rows are written before any is read back, so two accessors sharing a key with different
  // values would overwrite each other and be noticed.
  for (const auto& r : rows) r.write();
  // Closing and reopening the store means the reads below come from what was saved.
  restart();
  eng().setClock(march5());
  for (const auto& r : rows) {
    EXPECT_EQ(r.read(), r.written) << r.key;
    // Both views are needed: a flag reads as "true" through its accessor but is held as 1.
    EXPECT_EQ(raw(r), r.stored) << r.key;
  }
}

TEST_F(ProfileKeysTest, FlagsReadAnyPositiveIntegerAsTrue) {
  struct Row {
    int stored;
    bool reads;
  };
  // Sound defaults to on, so the rows for 0 and -1 also show that a stored value wins over the
  // default. The same holds for GetBool with a default of true.
  for (Row r : {Row{2, true}, Row{1, true}, Row{0, false}, Row{-1, false}}) {
    Prefs::setInt("sound_state", r.stored);
    EXPECT_EQ(Data::UserSound(), r.reads) << r.stored;
    Prefs::setInt("some_flag", r.stored);
    EXPECT_EQ(Data::GetBool("some_flag", true), r.reads) << r.stored;
  }
  // The default applies only when the key is absent.
  EXPECT_TRUE(Data::GetBool("never_written", true));
  Data::SetBool("x", true);
  EXPECT_EQ(Prefs::getInt("x", 0), 1);
}

TEST_F(ProfileKeysTest, DailyGiftDayAboveSevenLoadsAsOne) {
  // Only values above 7 are turned into 1. Zero and negative numbers pass through unchanged, so
  // code using curDailyGift cannot assume a range of 1 to 7.
  for (auto [stored, loads] : std::vector<std::pair<int, int>>{{7, 7}, {8, 1}, {100, 1}, {0, 0}, {-3, -3}}) {
    Prefs::setInt(Utils::KEY_CURRENT_DAILY_GIFT, stored);
    Utils::LoadGameData();
    EXPECT_EQ(Utils::curDailyGift, loads) << stored;
  }
}

TEST_F(ProfileKeysTest, ClaimStampHoldsTheWholeLocalDate) {
  // The pointer is kept so the test can move the time while the engine uses the same clock.
  auto clock = march5();
  eng().setClock(clock);
  // With no stamp stored, nothing counts as claimed.
  EXPECT_FALSE(Utils::IsClaimReward());
  Utils::HasClaimReward();
  EXPECT_EQ(Utils::SReward(), "5_3_2024");
  EXPECT_TRUE(Utils::IsClaimReward());
  clock->advance(days(1));
  EXPECT_FALSE(Utils::IsClaimReward());
  // Comparing day and month alone would call this claimed; the year in the stamp prevents that.
  clock->set(sys_days{2025y / March / 5} + 1h);  // a year later, same day and month
  EXPECT_FALSE(Utils::IsClaimReward());
  // The stamp of 5 March now lies in the future and still counts as claimed, so turning the clock
  // back does not open a second reward.
  clock->set(sys_days{2024y / March / 1});  // clock put back before the claim
  EXPECT_TRUE(Utils::IsClaimReward());
  // Local time decides: 23:30 UTC on 4 March is already 5 March at UTC+7.
  EXPECT_EQ(Utils::DayStamp(sys_days{2024y / March / 4} + 23h + 30min + hours(7)), "5_3_2024");
  // Day, month and year are joined without leading zeros.
  EXPECT_EQ(Utils::DayStamp(sys_days{2024y / December / 31}), "31_12_2024");
}

TEST_F(ProfileKeysTest, ClaimStampsWithoutAYearOrUnreadableOnes) {
  eng().setClock(march5());
  struct Row { const char* stored; bool claimed; };
  // Today is 5 March 2024. A stamp without a year is compared by day and month, so 5_3 counts and
  // 4_3 does not. A non-numeric, missing or fourth part makes the stamp unreadable, which means
  // not claimed. The stamp for 6 March is later than today and counts as claimed.
  for (auto [stored, claimed] : std::vector<Row>{{"5_3", true}, {"4_3", false}, {"", false}, {"x_3", false},
                                                  {"5__2024", false}, {"5_3_2024_1", false}, {"6_3_2024", true}}) {
    Prefs::setString(Utils::KEY_DAILY_REWARD, stored);
    EXPECT_EQ(Utils::IsClaimReward(), claimed) << stored;
  }
}

TEST_F(ProfileKeysTest, SmallHelpers) {
  // The x values decide: 1 when the first is smaller, otherwise -1, also when they are equal. The
  // y of 5 in this case has no effect.
  EXPECT_EQ(Utils::ChangeScale({1, 0}, {1, 5}), -1);
  EXPECT_EQ(Utils::ChangeScale({0, 0}, {1, 0}), 1);
  EXPECT_EQ(Utils::ChangeScale({2, 0}, {1, 0}), -1);
  EXPECT_EQ(Utils::CoinReward(), 200);
  for (int hero = 0; hero < 45; ++hero) {
    DataParam::currentHero = hero;
    // Hero 40 is left out because its pet does not turn, which is what the check really asks.
    // Indices beyond the catalogue give false.
    bool pet = hero == 22 || hero == 23 || hero == 24 || hero == 25 || hero == 28 || hero == 33;
    EXPECT_EQ(DataParam::CheckCurrentHeroHasPet(), pet) << hero;
  }
}

// The custom id: the salted device hash (never the raw machine id) followed by one 64-bit id.
class CustomIdTest : public app_test::ProfileTest {
 protected:
  // The machine id path is a global setting pointing into this test's folder, so it is cleared
  // before the base fixture is torn down and cannot reach later tests.
  void TearDown() override {
    engine::setMachineIdFile({});
    ProfileTest::TearDown();
  }
  // The 64-bit id at the end of `id` decoded to its millisecond, which must be about now.
  static void expectFreshId64(const std::string& tail) {
    // An ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(tail.empty());
    // Checking for digits first keeps stoll from throwing or from stopping early at a stray
    // character.
    for (char c : tail) ASSERT_TRUE(c >= '0' && c <= '9') << tail;
    std::int64_t id = std::stoll(tail);
    // The low 22 bits hold the worker and sequence parts. Shifting them away leaves milliseconds
    // since the generator's own epoch, and adding that epoch gives Unix time.
    std::int64_t ms = (id >> 22) + Plimb::Common::GUID::Id64Generator::EPOCH;
    std::int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The distance is absolute, so an id more than a minute ahead fails as well as one that is too
    // old.
    EXPECT_LT(std::llabs(now - ms), 60'000) << tail;
    // Five bits starting at bit 12: worker 1 adds 4096 to the id, and 4096 >> 12 is 1.
    EXPECT_EQ((id >> 12) & 31, 1) << "generator id 1 is worker 1";
  }
};

TEST_F(CustomIdTest, MadeOnceFromTheSaltedDeviceHashAndStableAcrossRestarts) {
  const std::string rawMachineId = "4c4c4544003957108052b4c04f384d32";
  std::ofstream(dir_.path() / "machine-id") << rawMachineId << "\n";
  // The path must be set before the first CustomId call, since the device hash becomes part of the
  // id made there.
  engine::setMachineIdFile(dir_.path() / "machine-id");
  auto device = engine::deviceId();
  ASSERT_TRUE(device);

  // Nothing is stored until the id is asked for.
  EXPECT_EQ(Prefs::getString("custom_id", "<none>"), "<none>");
  // The first read both creates the id and saves it.
  std::string id = Data::CustomId();
  EXPECT_EQ(Prefs::getString("custom_id", ""), id);
  EXPECT_EQ(id.find(rawMachineId), std::string::npos);
  // rfind with position 0 matches only at the start, so this tests for a prefix. It must hold
  // before substr cuts the hash off below.
  ASSERT_EQ(id.rfind(*device, 0), 0u) << id;
  expectFreshId64(id.substr(device->size()));
  // A newly generated id would differ in its time part, so equality means the stored one was
  // returned.
  EXPECT_EQ(Data::CustomId(), id);

  restart();
  EXPECT_EQ(Data::CustomId(), id);
}

TEST_F(CustomIdTest, WithoutADeviceIdARandomNumberStandsIn) {
  // The path names a file that was never created, so there is no device id and the fallback is
  // used.
  engine::setMachineIdFile(dir_.path() / "no-such-file");
  ASSERT_FALSE(engine::deviceId());
  std::string id = Data::CustomId();
  // 3 or 4 digits (100..9999) then the 19-digit time-ordered id.
  ASSERT_TRUE(id.size() == 22 || id.size() == 23) << id;
  // The time-ordered part takes the last 19 characters, so a length of 22 leaves a 3-digit prefix
  // and 23 leaves 4 digits.
  int prefix = std::stoi(id.substr(0, id.size() - 19));
  EXPECT_GE(prefix, 100);
  EXPECT_LE(prefix, 9999);
  expectFreshId64(id.substr(id.size() - 19));
  // The random prefix would almost surely change if the id were made again, so it has to come from
  // the store.
  restart();
  EXPECT_EQ(Data::CustomId(), id);
}

TEST_F(CustomIdTest, TheSetterWritesTheGivenText) {
  // Written before any read, so the later read returns this text and generates nothing. The setter
  // does not require the generated format.
  Data::CustomId("restored-id");
  EXPECT_EQ(Data::CustomId(), "restored-id");
}

}  // namespace
