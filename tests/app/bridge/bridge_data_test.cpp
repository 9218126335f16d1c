// The asset bridge: loads by key through a test asset folder, the level rotation past the
// authored levels (the 300/290 example and the rebuild rules), a configuration that would break
// the rotation, and the country table.
#include <algorithm>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "app/bridge/bridge_data.h"
#include "app/profile/config.h"
#include "app/bridge/country_table.h"
#include "app/profile/data.h"
#include "app/profile/utils.h"
#include "engine/core/engine.h"
#include "tests/app/profile_fixture.h"
#include "tests/app/test_assets.h"

namespace {

// Starts from the fallback configuration and overrides just the rotation fields. The size is
// passed separately instead of being worked out from the other two, so a test can make them
// disagree. In a consistent setup it equals reach minus the number of skips, as in 300 - 10 = 290
// or 12 - 1 = 11.
std::shared_ptr<Config> rotation(int reach, int size, std::vector<int> skips) {
  auto c = Config::Fallback();
  c->maxLevelCanReach = reach;
  c->maxLevelWithOutTutotial = size;
  c->levelSkips = std::move(skips);
  return c;
}

class BridgeDataTest : public app_test::ProfileTest {
 protected:
  void TearDown() override {
    // The configuration is installed statically, outside the fixture, so it has to be taken out
    // here or the next test would start with this rotation.
    ResourceAsset<Config>::Install(nullptr);
    ProfileTest::TearDown();
  }
  // Spawns a new object on each call, so a test calls it once and keeps the reference. A test that
  // needs several bridges restarts or destroys the former one first.
  BridgeData& bridge() {
    spawn(R"({"name": "Bridge", "components": [{"type": "BridgeData", "dontDestroy": true}]})");
    return *BridgeData::Instance();
  }
  // Marks every stored slot so that a rebuild shows in the store.
  static void markStoredSlots(int size) {
    // -1 can't be mistaken for a rebuilt entry, because rebuilt entries are level indices from 0
    // up.
    for (int k = 0; k < size; ++k) Utils::SetCacheLevelIndex(k, -1);
  }
  // Slot 0 is enough to tell, since a rebuild stores the whole list and so overwrites its mark
  // too.
  static bool rebuilt() { return Utils::GetCacheLevelIndex(0) != -1; }
};

TEST_F(BridgeDataTest, TheRotationServesIndicesPastTheAuthoredLevelsSlotByLevelIndexMinusReachModSizeLessOne) {
  std::vector<int> skips(10);
  std::iota(skips.begin(), skips.end(), 0);  // 290 levels rotate: 10..299
  ResourceAsset<Config>::Install(rotation(300, 290, skips));
  auto& b = bridge();
  struct Row {
    int index;
    int slot;  // -1: authored, played as it is
  };
  // The slot is (index - 300) % 289, where 289 is the size less one. So 588 gives 288 and 589
  // wraps to 0; 876 gives 576 % 289 = 287, and 878 gives 578 % 289 = 0.
  const std::vector<Row> rows = {{0, -1}, {299, -1}, {300, 0}, {301, 1}, {588, 288}, {589, 0}, {876, 287}, {877, 288}, {878, 0}};
  for (const auto& r : rows) {
    int level = b.LevelToLoad(r.index);
    if (r.slot < 0) {
      EXPECT_EQ(level, r.index);
      continue;
    }
    // Checked after the lookup, because LevelToLoad may fill the list itself, and as an assertion,
    // because the next line indexes into it.
    ASSERT_EQ(b.CacheLevels.size(), 290u);
    EXPECT_EQ(level, b.CacheLevels[static_cast<std::size_t>(r.slot)]) << r.index;
  }
  // One rebuild made a permutation of the rotating levels, each slot also stored.
  std::vector<int> sorted = b.CacheLevels;
  // Sorting a copy leaves the slot order intact for the comparison with the store. Sorted, slot k
  // must hold k + 10, which rules out both gaps and duplicates in 10..299.
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < 290; ++k) {
    EXPECT_EQ(sorted[static_cast<std::size_t>(k)], k + 10);
    EXPECT_EQ(Utils::GetCacheLevelIndex(k), b.CacheLevels[static_cast<std::size_t>(k)]);
  }
  // The last slot is never picked.
  std::set<int> picked;
  // Three full cycles of 289 lookups. A reshuffle on the way could move another level into the
  // last slot, and the set could then grow to 290.
  for (int i = 300; i < 300 + 3 * 289; ++i) picked.insert(b.LevelToLoad(i));
  EXPECT_EQ(picked.size(), 289u);
  EXPECT_FALSE(picked.count(b.CacheLevels.back()));
}

TEST_F(BridgeDataTest, TheRotationIsRebuiltWhenDueUnfilledOrStaleAndOtherwiseKept) {
  // Levels 1 to 11 rotate through 11 slots. Level 0 is skipped, which lets a 0 in the list stand
  // for an unfilled slot.
  ResourceAsset<Config>::Install(rotation(12, 11, {0}));
  auto& b = bridge();
  const std::vector<int> valid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  struct Case {
    const char* what;
    std::vector<int> cache;
    int playCount;
    bool rebuild;
  };
  // The play count makes a rebuild due at 11, the size, and not yet at 10. Level 12 counts as
  // stale because the authored indices end at 11, one below the reach.
  const std::vector<Case> cases = {
      {"valid", valid, 0, false},
      {"valid, count below size", valid, 10, false},
      {"count reached the size", valid, 11, true},
      {"empty", {}, 0, true},
      {"an unfilled slot", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, 0, true},
      {"shorter than the slot", {1, 2}, 0, true},
      {"a level no longer authored", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 0, true},
      {"a negative level", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -3}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    b.CacheLevels = c.cache;
    // With an argument this sets the counter; without one, as further down, it reads it.
    Data::CountPlayLevel(c.playCount);
    // The list above was set in memory only, so the marks stay in the store unless LevelToLoad
    // rebuilds and writes its new list over them.
    markStoredSlots(11);
    int level = b.LevelToLoad(12 + 4);  // slot 4
    EXPECT_EQ(rebuilt(), c.rebuild);
    EXPECT_EQ(level, b.CacheLevels[4]);
    if (!c.rebuild) {
      EXPECT_EQ(b.CacheLevels, c.cache);
    }
    // A rebuild that was due by count starts the counter again from 0. A lookup that keeps the
    // rotation leaves the count alone, so 10 stays 10.
    EXPECT_EQ(Data::CountPlayLevel(), c.playCount >= 11 ? 0 : c.playCount);
    std::vector<int> sorted = b.CacheLevels;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, valid);
  }
}

TEST_F(BridgeDataTest, TheStoredRotationIsReloadedAtStartAndRebuiltWhenTheAuthoredCountShrank) {
  ResourceAsset<Config>::Install(rotation(12, 11, {0}));
  // Level 40 lies past the 12 authored ones, so the rotation is already in use when the bridge
  // starts.
  Utils::CurrentLevel(40);
  struct Case {
    int lastSlot;
    bool rebuild;
  };
  for (const auto& c : std::vector<Case>{{11, false}, {14, true}}) {
    // Slots 0 to 9 hold levels 1 to 10, and the last slot decides the case: 11 completes a valid
    // list, while 14 is a level that a reach of 12 no longer covers.
    for (int k = 0; k < 10; ++k) Utils::SetCacheLevelIndex(k, k + 1);
    Utils::SetCacheLevelIndex(10, c.lastSlot);
    restart();
    // Installed before the bridge is spawned, so that its start checks the stored list against
    // this configuration.
    ResourceAsset<Config>::Install(rotation(12, 11, {0}));
    auto& b = bridge();
    // The frame lets the bridge start. No level is asked for, so the list found afterwards comes
    // from the start alone.
    frames(1);
    ASSERT_EQ(b.CacheLevels.size(), 11u);
    if (c.rebuild) {
      // The new order is shuffled, so only the range of the entries can be checked.
      EXPECT_TRUE(std::all_of(b.CacheLevels.begin(), b.CacheLevels.end(), [](int v) { return v >= 1 && v < 12; }));
    } else {
      EXPECT_EQ(b.CacheLevels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }
  }
}

TEST_F(BridgeDataTest, AConfigurationThatBreaksTheRulesNeverDividesByZeroOrWritesPastTheSlots) {
  struct Case {
    const char* what;
    int reach, size;
    std::vector<int> skips;
  };
  // Taken literally, a size of 1 would give a modulus of 0 and a size of 0 one of -1. With size 3,
  // eleven levels compete for three slots, and without skips level 0 itself takes part although 0
  // also marks an unfilled slot.
  const std::vector<Case> cases = {
      {"rotation size 0", 12, 0, {0}},
      {"rotation size 1", 12, 1, {0}},
      {"more rotating levels than slots", 12, 3, {0}},
      {"level 0 not skipped", 5, 5, {}},
      {"no authored level", 0, 4, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResourceAsset<Config>::Install(rotation(c.reach, c.size, c.skips));
    auto& b = bridge();
    b.CacheLevels.clear();
    for (int i = 0; i < 40; ++i) {
      int level = b.LevelToLoad(c.reach + i);
      EXPECT_GE(level, 0);
      // With a reach of 0 the upper bound becomes 1, so level 0 is the only accepted answer.
      EXPECT_LT(level, std::max(1, c.reach));
    }
    // Two slots are the least for which size less one still gives a usable modulus of 1.
    EXPECT_GE(b.CacheLevels.size(), 2u);
    // Removes this bridge now, so that the next round's Instance() is the one spawned for it.
    engine::destroyImmediate(b.gameObject());
  }
}

TEST_F(BridgeDataTest, TheCountryTableHoldsTheGivenNamesAndLooksCodesUpExactly) {
  auto& b = bridge();
  ASSERT_EQ(b.countryCodes.size(), 230u);
  ASSERT_EQ(b.countryName.size(), 230u);
  EXPECT_EQ(std::set<std::string>(b.countryCodes.begin(), b.countryCodes.end()).size(), 230u);
  EXPECT_EQ(b.countryCodes.front(), "AF");
  EXPECT_EQ(b.countryName.front(), "Afghanistan");
  EXPECT_EQ(b.countryCodes.back(), "ZW");
  EXPECT_EQ(b.countryName.back(), "Zimbabwe");
  // The last three rows show that lookup is case-sensitive and that an unknown or empty code gives
  // an empty name, not an error.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"XK", "Kosovo"},        {"VN", "Viet Nam"},          {"CI", "Cote D'ivoire"},
      {"GB", "United Kingdom"}, {"US", "United States"},     {"VI", "Virgin Islands, U.S."},
      {"MF", "Saint Martin (French Part)"},                  {"CG", "Congo"},
      {"vn", ""},              {"ZZ", ""},                  {"", ""}};
  for (auto& [code, name] : names) EXPECT_EQ(b.GetCountryName(code), name) << code;
  // Names are in the order of the codes' table: by name, the formal forms sorted under their short ones.
  EXPECT_LT(std::find(b.countryCodes.begin(), b.countryCodes.end(), "IR") - b.countryCodes.begin(),
            std::find(b.countryCodes.begin(), b.countryCodes.end(), "IQ") - b.countryCodes.begin());
}

TEST_F(BridgeDataTest, NoNameIsBanned) {
  auto& b = bridge();
  for (const char* name : {"", "Ann", "admin"}) {
    Data::UserName(name);
    EXPECT_FALSE(b.IsUserBanned()) << name;
  }
}

// Loads by key through an asset folder of the test's own.
class BridgeLoadTest : public BridgeDataTest {
 protected:
  void SetUp() override {
    BridgeDataTest::SetUp();
    for (int n = 1; n <= 12; ++n)
      assets_.addTemplate("Level" + std::to_string(n), R"({"name": "Level)" + std::to_string(n) + R"("})");
    assets_.addTemplate("HardLevel1", R"({"name": "HardLevel1"})");
    assets_.addTemplate("Room1", R"({"name": "Room1"})");
    // The templates are added first, because the new engine is built from the folder's options.
    // The reset destroys the base fixture's engine before its successor is constructed; a plain
    // assignment would have both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(assets_.options());
    ResourceAsset<Config>::Install(rotation(12, 11, {0}));
  }
  // Steps frames until the task is done, ten at most, and moves the result out, so a task can be
  // awaited here only once.
  template <class T>
  T await(engine::Task<T> task) {
    stepUntil([&] { return task.done(); }, 10);
    EXPECT_TRUE(task.done());
    return std::move(task.result());
  }
  app_test::TestAssets assets_;
};

TEST_F(BridgeLoadTest, LevelsHardLevelsAndRoomsLoadByTheirKeysAndRotatedLevelsCarryTheAuthoredIndex) {
  auto& b = bridge();
  auto level = await(b.GetLevel(4));
  EXPECT_EQ(level.index, 4);
  // Keys count from 1 and indices from 0, so index 4 loads Level5.
  EXPECT_EQ(level.level->root().name(), "Level5");
  auto rotated = await(b.GetLevel(12 + 3));
  // Index 15 maps to slot (15 - 12) % 10 = 3, and the returned index is the level found there, not
  // the 15 that was asked for.
  EXPECT_EQ(rotated.index, b.CacheLevels[3]);
  EXPECT_EQ(rotated.level->root().name(), "Level" + std::to_string(rotated.index + 1));
  EXPECT_EQ(await(b.GetHardLevel(0))->root().name(), "HardLevel1");
  EXPECT_EQ(await(b.GetRoom(0))->root().name(), "Room1");

  // Only Room1 exists, and index 4 asks for Room5. The load reports its failure through the task,
  // and result() throws it.
  auto missing = b.GetRoom(4);
  frames(3);
  ASSERT_TRUE(missing.failed());
  try {
    missing.result();
    FAIL();
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Room5"), std::string::npos) << e.what();
  }
}

}  // namespace
