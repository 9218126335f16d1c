// The level suite: every authored level ("Level{n}" in the catalogue) is played headless from the
// gameplay scene with its recorded winning and losing scripts (tests/levels/level{n}_win.json,
// level{n}_lose.json), and the outcome is checked: the game state and, for a loss, the hero's cause
// of death when the script names one ("expect": {"state": "LOSE", "cause": "Fire"}). A level
// added to the catalogue joins the suite and fails it until both of its scripts exist. Every level
// then goes through the level checker (main/level_checker.h).
//
// Hard levels ("HardLevel{n}", 1 to 60) are played the same way. Several keys may name one file;
// each file is played once, on the first key naming it, with the scripts named after the file
// (levels/hard/hard3.json: tests/levels/hard3_win.json, hard3_lose.json).
//
// VELGARD_LEVELS_DIR plays level{n}.json files of a folder outside the tree instead of the
// catalogue's, VELGARD_LEVEL_SCRIPTS takes the scripts from another folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/profile/config.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/data_reader.h"
#include "engine/core/engine.h"
#include "engine/core/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "foundation/random_seed.h"
#include "level/controller/game_manager.h"
#include "main/level_checker.h"
#include "main/level_runner.h"

namespace {

namespace fs = std::filesystem;

// A level run gives up after a minute of play, as the executable's does.
constexpr int kFrameLimit = 60 * 60;

fs::path ScriptDir() {
  const char* env = std::getenv("VELGARD_LEVEL_SCRIPTS");
  return env && *env ? fs::path(env) : fs::path(__FILE__).parent_path();
}

fs::path LevelDir() {
  const char* env = std::getenv("VELGARD_LEVELS_DIR");
  return env && *env ? fs::path(env) : fs::path();
}

velgard::CheckOptions CheckerOptions() {
  velgard::CheckOptions o;
  o.levelDir = LevelDir();
  o.scriptDir = ScriptDir();
  return o;
}

fs::path AssetDir() {
  const char* env = std::getenv("VELGARD_ASSETS");
  return env ? fs::path(env) : fs::path(VELGARD_ASSET_DIR);
}

// The authored levels: every Level{n} of the catalogue (or every level{n}.json of the level
// folder), in order. Levels are authored in numbered blocks, so a block may land before the one
// below it; each level is played on its own number.
std::vector<int> AuthoredLevelNumbers() {
  constexpr int kHighest = 999;
  std::vector<int> out;
  if (!LevelDir().empty()) {
    for (int n = 1; n <= kHighest; ++n)
      if (fs::exists(LevelDir() / ("level" + std::to_string(n) + ".json"))) out.push_back(n);
    return out;
  }
  auto doc = engine::DataNode::readFile(AssetDir() / "catalogue.json", "catalogue.json");
  for (int n = 1; n <= kHighest; ++n)
    if (doc["keys"].has("Level" + std::to_string(n))) out.push_back(n);
  return out;
}

int AuthoredLevels() {
  const auto levels = AuthoredLevelNumbers();
  return levels.empty() ? 0 : levels.back();
}

// The hard levels to play: per file the HardLevel keys name, the first key, with the file's stem.
std::vector<std::pair<velgard::LevelId, std::string>> AuthoredHardLevels() {
  std::vector<std::pair<velgard::LevelId, std::string>> out;
  if (!LevelDir().empty()) {
    for (int n = 1; n <= velgard::kHardLevelCount; ++n)
      if (fs::exists(LevelDir() / ("hard" + std::to_string(n) + ".json"))) out.push_back({{n, true}, "hard" + std::to_string(n)});
    return out;
  }
  auto doc = engine::DataNode::readFile(AssetDir() / "catalogue.json", "catalogue.json");
  std::vector<std::string> files;
  for (int n = 1; n <= velgard::kHardLevelCount; ++n) {
    const velgard::LevelId id(n, true);
    if (!doc["keys"].has(id.Key())) continue;
    const std::string file = doc["keys"][id.Key()].asString();
    if (std::find(files.begin(), files.end(), file) != files.end()) continue;
    files.push_back(file);
    out.push_back({id, fs::path(file).stem().string()});
  }
  return out;
}

struct Case {
  velgard::LevelId level;
  std::string stem;  // what the scripts are named after
  std::string kind;  // "win" or "lose"
  fs::path script() const { return ScriptDir() / (stem + "_" + kind + ".json"); }
  fs::path levelFile() const { return LevelDir() / (level.Stem() + ".json"); }
  std::string name() const { return (level.hard ? "HardLevel" : "Level") + std::to_string(level.number) + "_" + kind; }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.level.Name() << ", " << c.kind << " script"; }

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (int n : AuthoredLevelNumbers())
    for (const char* kind : {"win", "lose"}) out.push_back({n, "level" + std::to_string(n), kind});
  for (const auto& [id, stem] : AuthoredHardLevels())
    for (const char* kind : {"win", "lose"}) out.push_back({id, stem, kind});
  return out;
}

class LevelSuite : public ::testing::TestWithParam<Case> {
 protected:
  // Gas drifts on random headings: one seed, one outcome.
  void SetUp() override { scope_.emplace(velgard::kCheckSeed); }
  void TearDown() override { scope_.reset(); }
  std::optional<velgard::LevelRunScope> scope_;
};

TEST_P(LevelSuite, PlaysToItsExpectedOutcome) {
  const Case& c = GetParam();
  ASSERT_TRUE(fs::exists(c.script())) << c.level.Name() << " has no " << c.kind << " script: " << c.script();
  engine::Engine eng;
  velgard::LevelRunner runner(eng, c.level, c.script());
  if (!LevelDir().empty()) runner.setLevelFile(c.levelFile());
  std::string error;
  auto load = runner.begin(&error);
  ASSERT_TRUE(load) << error;
  // The runner read the script's "expect"; a script without a state expects its own kind.
  const auto& expect = runner.expect();
  const std::string state =
      expect && !expect->state.empty() ? expect->state : (c.kind == "win" ? std::string("WIN") : std::string("LOSE"));
  ASSERT_EQ(state, c.kind == "win" ? "WIN" : "LOSE") << "a " << c.kind << " script must expect the level to be "
                                                     << (c.kind == "win" ? "won" : "lost");
  // As the executable does: a worker action returns before the next frame, so the frame on
  // which the level starts does not depend on the machine's load.
  const auto run = engine::HeadlessRunner(eng).run(kFrameLimit, [&] {
    return !load->error().empty() || runner.afterFrame();
  });
  ASSERT_TRUE(load->error().empty()) << load->error();
  const bool decided = run.stoppedByCondition();
  EXPECT_TRUE(decided) << runner.outcomeLine();
  EXPECT_EQ(runner.outcome().state, state) << runner.outcomeLine();
  if (expect && !expect->cause.empty()) {
    EXPECT_EQ(runner.outcome().cause, expect->cause) << runner.outcomeLine();
  }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelSuite, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

// A script's outcome must not hang on one lucky drift of the gas: each ends as it says on every
// seed of a small range, not only on the suite's own.
class LevelSeeds : public ::testing::TestWithParam<Case> {};

TEST_P(LevelSeeds, EndsAsItSaysOnEverySeed) {
  const Case& c = GetParam();
  ASSERT_TRUE(fs::exists(c.script())) << c.script();
  engine::log::setLevel(engine::LogLevel::Warning);
  for (std::int32_t seed = 1; seed <= 10; ++seed) {
    velgard::LevelRunScope scope(seed);
    engine::Engine eng;
    velgard::LevelRunner runner(eng, c.level, c.script());
    if (!LevelDir().empty()) runner.setLevelFile(c.levelFile());
    std::string error;
    auto load = runner.begin(&error);
    ASSERT_TRUE(load) << error;
    const auto& expect = runner.expect();
    const std::string state = expect && !expect->state.empty() ? expect->state : (c.kind == "win" ? "WIN" : "LOSE");
    engine::HeadlessRunner(eng).run(kFrameLimit, [&] { return !load->error().empty() || runner.afterFrame(); });
    EXPECT_EQ(runner.outcome().state, state) << "seed " << seed << ": " << runner.outcomeLine();
    if (expect && !expect->cause.empty()) {
      EXPECT_EQ(runner.outcome().cause, expect->cause) << "seed " << seed << ": " << runner.outcomeLine();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelSeeds, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

std::vector<velgard::LevelId> AllLevels() {
  std::vector<velgard::LevelId> out;
  for (int n : AuthoredLevelNumbers()) out.emplace_back(n);
  for (const auto& hard : AuthoredHardLevels()) out.push_back(hard.first);
  return out;
}

class LevelCheck : public ::testing::TestWithParam<velgard::LevelId> {};

TEST_P(LevelCheck, PassesTheChecker) {
  engine::log::setLevel(engine::LogLevel::Warning);
  auto report = velgard::CheckLevel(GetParam(), CheckerOptions());
  const std::string table = velgard::ReportTable({report});
  std::printf("%s", table.c_str());
  EXPECT_TRUE(report.passed()) << table;
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelCheck, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<velgard::LevelId>& info) {
                           return (info.param.hard ? "HardLevel" : "Level") + std::to_string(info.param.number);
                         });

TEST(LevelSuiteConfig, TheConfigurationCountsTheAuthoredLevels) {
  if (!LevelDir().empty()) GTEST_SKIP() << "levels from " << LevelDir() << ", not the catalogue";
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  engine::Engine eng;
  EXPECT_EQ(Config::MaxLevelCanReach(), AuthoredLevels());
  EXPECT_GE(AuthoredLevels(), 12);
  engine::Prefs::install(nullptr);
}

// The grid opens every hard level: each of its keys names a hard-level file that is played above.
TEST(LevelSuiteConfig, EveryHardLevelOfTheGridHasAnAuthoredFile) {
  if (!LevelDir().empty()) GTEST_SKIP() << "levels from " << LevelDir() << ", not the catalogue";
  auto doc = engine::DataNode::readFile(AssetDir() / "catalogue.json", "catalogue.json");
  const auto played = AuthoredHardLevels();
  for (int n = 1; n <= velgard::kHardLevelCount; ++n) {
    const velgard::LevelId id(n, true);
    ASSERT_TRUE(doc["keys"].has(id.Key())) << id.Key() << " is not in the catalogue";
    const std::string file = doc["keys"][id.Key()].asString();
    EXPECT_TRUE(fs::exists(AssetDir() / file)) << id.Key() << ": " << file;
    EXPECT_NE(std::find_if(played.begin(), played.end(),
                           [&](const auto& p) { return p.second == fs::path(file).stem().string(); }),
              played.end())
        << id.Key();
  }
  EXPECT_FALSE(doc["keys"].has(velgard::LevelId(velgard::kHardLevelCount + 1, true).Key()));
  EXPECT_GE(played.size(), 20u) << "distinct hard levels";
}

}  // namespace
