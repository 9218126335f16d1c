// Level mode of the executable: the options, world-space scripts, and every authored level played
// with its recorded winning and losing scripts.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "main/launch_options.h"
#include "main/level_runner.h"
#include "support/engine_fixture.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(VELGARD_ASSET_DIR) / ".." / "tests" / "levels";

TEST(LevelOptions, LevelAndScript) {
  auto o = velgard::parseLaunchOptions({"--level", "3", "--headless", "--script", "a.json"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.script, "a.json");
  EXPECT_FALSE(velgard::parseLaunchOptions({"--level", "0"}).errors.empty());
  EXPECT_FALSE(velgard::parseLaunchOptions({"--level", "two"}).errors.empty());
  EXPECT_FALSE(velgard::parseLaunchOptions({"--script", "a.json"}).errors.empty()) << "a script needs a level";
  EXPECT_EQ(velgard::parseLaunchOptions({"--headless"}).level, 0);
}

TEST(LevelScripts, WorldPointsBecomeScreenPoints) {
  auto doc = nlohmann::json::parse(R"({"space": "world", "steps": [{"frame": 1, "tap": [1, 2]},
      {"frame": 2, "key": "Return"}, {"frame": 3, "press": [-1, 0]}]})");
  auto screen = velgard::LevelRunner::ToScreen(doc, [](engine::Vec2 p) { return engine::Vec2{p.x * 10, p.y + 5}; });
  EXPECT_FALSE(screen.contains("space"));
  EXPECT_EQ(screen["steps"][0]["tap"], nlohmann::json::array({10.f, 7.f}));
  EXPECT_EQ(screen["steps"][1]["key"], "Return");
  EXPECT_EQ(screen["steps"][2]["press"], nlohmann::json::array({-10.f, 5.f}));
  auto plain = nlohmann::json::parse(R"({"steps": [{"frame": 1, "tap": [1, 2]}]})");
  EXPECT_EQ(velgard::LevelRunner::ToScreen(plain, [](engine::Vec2) { return engine::Vec2{}; }), plain);
}

// A level run's log and analytics stay out of the player's profile folder.
TEST(LevelProfile, ARunWithoutANamedFolderGetsAFreshOneOfItsOwn) {
  auto a = velgard::LevelRunner::ProfileFolder({});
  auto b = velgard::LevelRunner::ProfileFolder({});
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(std::filesystem::is_directory(a));
  EXPECT_TRUE(std::filesystem::is_empty(a));
  EXPECT_NE(a, b);
  EXPECT_NE(a, engine::Prefs::defaultDirectory());
  EXPECT_EQ(velgard::LevelRunner::ProfileFolder("/some/named"), "/some/named");
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

class LevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::install(engine::PreferenceStore::openInMemory()); }
  void TearDown() override { engine::Prefs::install(nullptr); }

  velgard::LevelOutcome play(int level, const std::filesystem::path& script, int maxFrames = 1200) {
    engine::Engine eng;
    velgard::LevelRunner runner(eng, level, script);
    std::string error;
    EXPECT_TRUE(runner.begin(&error)) << error;
    for (int f = 0; f < maxFrames; ++f) {
      eng.step(1.f / 60);
      if (runner.afterFrame()) break;
    }
    return runner.outcome();
  }
};

TEST_F(LevelRunTest, ABadScriptFailsBeforeAnythingPlays) {
  testing_support::TempDir dir;
  dir.write("bad.json", R"({"steps": [{"frame": -1, "tap": [0, 0]}]})");
  engine::Engine eng;
  velgard::LevelRunner runner(eng, 1, dir.path() / "bad.json");
  std::string error;
  EXPECT_EQ(runner.begin(&error), nullptr);
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/steps/0/frame"), std::string::npos) << error;
}

TEST_F(LevelRunTest, WithoutInputTheLevelWaits) {
  auto o = play(1, {}, 300);
  EXPECT_FALSE(o.decided);
  EXPECT_EQ(o.state, "PLAYING");
  EXPECT_EQ(o.cause, "None");
}

struct Recorded {
  int level;
  const char* script;
  const char* state;
  const char* cause;
};
void PrintTo(const Recorded& r, std::ostream* os) { *os << "level" << r.level << "_" << r.script; }

class AuthoredLevelTest : public LevelRunTest, public ::testing::WithParamInterface<Recorded> {};

TEST_P(AuthoredLevelTest, EndsAsRecorded) {
  const Recorded& r = GetParam();
  auto o = play(r.level, kScripts / ("level" + std::to_string(r.level) + "_" + r.script + ".json"));
  EXPECT_TRUE(o.decided);
  EXPECT_EQ(o.state, r.state);
  EXPECT_EQ(o.cause, r.cause);
  EXPECT_GT(o.frames, 30u) << "decided by the play, not at the start";
}

INSTANTIATE_TEST_SUITE_P(Levels, AuthoredLevelTest,
                         ::testing::Values(Recorded{1, "win", "WIN", "None"}, Recorded{1, "lose", "LOSE", "Normal"},
                                           Recorded{2, "win", "WIN", "None"}, Recorded{2, "lose", "LOSE", "Normal"},
                                           Recorded{3, "win", "WIN", "None"}, Recorded{3, "lose", "LOSE", "Normal"}),
                         [](const auto& info) {
                           std::ostringstream os;
                           PrintTo(info.param, &os);
                           return os.str();
                         });

}  // namespace
