// The level suite: every authored level ("Level{n}" in the catalogue) is played headless from the
// gameplay scene with its recorded winning and losing scripts (tests/levels/level{n}_win.json,
// level{n}_lose.json), and the outcome is checked: the game state and, for a loss, the hero's cause
// of death when the script names one ("expect": {"state": "LOSE", "cause": "Fire"}). A level
// added to the catalogue joins the suite and fails it until both of its scripts exist.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/profile/config.h"
#include "app/profile/data_param.h"
#include "app/profile/utils.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "foundation/random_faster.h"
#include "level/controller/game_manager.h"
#include "main/level_runner.h"

namespace {

namespace fs = std::filesystem;

// A level run gives up after a minute of play, as the executable's does.
constexpr int kFrameLimit = 60 * 60;

fs::path ScriptDir() { return fs::path(__FILE__).parent_path(); }

fs::path AssetDir() {
  const char* env = std::getenv("VELGARD_ASSETS");
  return env ? fs::path(env) : fs::path(VELGARD_ASSET_DIR);
}

// The authored levels: Level1, Level2, ... as long as the catalogue has the next one.
int AuthoredLevels() {
  auto doc = engine::readJsonFile(AssetDir() / "catalogue.json", "catalogue.json");
  int n = 0;
  while (doc["keys"].contains("Level" + std::to_string(n + 1))) ++n;
  return n;
}

struct Case {
  int level;
  std::string kind;  // "win" or "lose"
  fs::path script() const { return ScriptDir() / ("level" + std::to_string(level) + "_" + kind + ".json"); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ", " << c.kind << " script"; }

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (int n = 1, count = AuthoredLevels(); n <= count; ++n)
    for (const char* kind : {"win", "lose"}) out.push_back({n, kind});
  return out;
}

class LevelSuite : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    engine::Prefs::install(engine::PreferenceStore::openInMemory());
    Utils::currentCoin = 0;
    Utils::isHardMode = false;
    Utils::pauseUpdateFetchIcon = false;
    DataParam::currentHero = DataParam::currentPrincess = 0;
    DataParam::firsttime = 0;
    GameManager::countPlayLevel = 0;
    // Gas drifts on random headings: one seed, one outcome.
    Forgeline::Utility::RandomInstance::This().Reinitialise(20240601);
  }
  void TearDown() override { engine::Prefs::install(nullptr); }
};

TEST_P(LevelSuite, PlaysToItsExpectedOutcome) {
  const Case& c = GetParam();
  ASSERT_TRUE(fs::exists(c.script())) << "level " << c.level << " has no " << c.kind << " script: " << c.script();
  auto doc = engine::readJsonFile(c.script(), c.script().string());
  const auto expect = doc.value("expect", nlohmann::json::object());
  const std::string state = expect.value("state", c.kind == "win" ? std::string("WIN") : std::string("LOSE"));
  ASSERT_EQ(state, c.kind == "win" ? "WIN" : "LOSE") << "a " << c.kind << " script must expect the level to be "
                                                     << (c.kind == "win" ? "won" : "lost");

  engine::Engine eng;
  velgard::LevelRunner runner(eng, c.level, c.script());
  std::string error;
  auto load = runner.begin(&error);
  ASSERT_TRUE(load) << error;
  bool decided = false;
  for (int frame = 0; frame < kFrameLimit && !decided; ++frame) {
    eng.step(1.f / 60.f);
    // As the executable does: a worker action returns before the next frame, so the frame on
    // which the level starts does not depend on the machine's load.
    for (int spin = 0; engine::async::runningWorkers() > 0 && spin < 2000; ++spin)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    ASSERT_TRUE(load->error().empty()) << load->error();
    decided = runner.afterFrame();
  }
  EXPECT_TRUE(decided) << runner.outcomeLine();
  EXPECT_EQ(runner.outcome().state, state) << runner.outcomeLine();
  if (expect.contains("cause")) {
    EXPECT_EQ(runner.outcome().cause, expect["cause"].get<std::string>()) << runner.outcomeLine();
  }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelSuite, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level" + std::to_string(info.param.level) + "_" + info.param.kind;
                         });

TEST(LevelSuiteConfig, TheConfigurationCountsTheAuthoredLevels) {
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  engine::Engine eng;
  EXPECT_EQ(Config::MaxLevelCanReach(), AuthoredLevels());
  EXPECT_GE(AuthoredLevels(), 12);
  engine::Prefs::install(nullptr);
}

}  // namespace
