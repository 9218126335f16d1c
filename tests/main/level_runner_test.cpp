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
  auto doc = engine::DataNode::parse(R"({"space": "world", "steps": [{"frame": 1, "tap": [1, 2]},
      {"frame": 2, "key": "Return"}, {"frame": 3, "press": [-1, 0]}]})", "s.json");
  auto script = engine::InputScript::fromData(doc);
  EXPECT_EQ(script.space(), engine::ScriptSpace::World);
  auto screen = script.toScreen([](engine::Vec2 p) { return engine::Vec2{p.x * 10, p.y + 5}; });
  EXPECT_EQ(screen.space(), engine::ScriptSpace::Screen);
  ASSERT_EQ(screen.steps().size(), 4u);  // the tap is a press and a release
  EXPECT_EQ(screen.steps()[0].pointer.position, (engine::Vec2{10, 7}));
  EXPECT_EQ(screen.steps()[1].pointer.position, (engine::Vec2{10, 7}));
  EXPECT_EQ(screen.steps()[2].kind, engine::InputScriptStep::Kind::Key);
  EXPECT_EQ(screen.steps()[3].pointer.position, (engine::Vec2{-10, 5}));
  auto plain = engine::InputScript::fromData(engine::DataNode::parse(R"({"steps": [{"frame": 1, "tap": [1, 2]}]})", "p.json"));
  EXPECT_EQ(plain.space(), engine::ScriptSpace::Screen);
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
  EXPECT_NE(error.find("field steps[0].frame"), std::string::npos) << error;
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
