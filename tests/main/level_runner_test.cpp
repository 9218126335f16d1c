// Level mode of the executable: the options, world-space scripts, and every authored level played
// with its recorded winning and losing scripts.
#include <filesystem>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/profile/utils.h"
#include "engine/core/errors.h"
#include "engine/core/task.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "foundation/random_seed.h"
#include "main/launch_options.h"
#include "main/level_checker.h"
#include "main/level_runner.h"
#include "support/engine_fixture.h"

namespace {

// The scripts are found by going up one folder from the asset folder, so that folder must sit
// directly beneath the one holding tests/levels.
const std::filesystem::path kScripts = std::filesystem::path(VELGARD_ASSET_DIR) / ".." / "tests" / "levels";
// Small levels of the hero's own cases, kept apart from the shipped levels so content changes leave them be.
const std::filesystem::path kRunnerLevels = std::filesystem::path(__FILE__).parent_path() / "runner_levels";

// Parsing reports problems in the errors list, and each check parses a list of its own, so one
// refused combination cannot hide another. The options that need a partner are tried alone and
// then with each partner that makes them valid.
TEST(LevelOptions, LevelAndScript) {
  auto o = velgard::parseLaunchOptions({"--level", "3", "--headless", "--script", "a.json"});
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.script, "a.json");
  // Zero has to be refused because 0 is also what the level field holds when no level was asked
  // for, as the run with only --headless shows below.
  EXPECT_FALSE(velgard::parseLaunchOptions({"--level", "0"}).errors.empty());
  EXPECT_FALSE(velgard::parseLaunchOptions({"--level", "two"}).errors.empty());
  EXPECT_FALSE(velgard::parseLaunchOptions({"--script", "a.json"}).errors.empty()) << "a script needs a level";
  EXPECT_TRUE(velgard::parseLaunchOptions({"--scene", "MainMenu", "--script", "a.json"}).errors.empty()) << "or a scene";
  EXPECT_TRUE(velgard::parseLaunchOptions({"--screenshot", "a.png", "--script", "a.json"}).errors.empty()) << "or a picture";
  EXPECT_TRUE(velgard::parseLaunchOptions({"--level", "1", "--play-end"}).playEnd);
  EXPECT_FALSE(velgard::parseLaunchOptions({"--play-end"}).errors.empty()) << "playing on needs a level";
  EXPECT_EQ(velgard::parseLaunchOptions({"--headless"}).level, 0);
  // The seed may be negative: the -7 after --seed is read as its value, although it starts with a
  // dash as options do.
  EXPECT_EQ(velgard::parseLaunchOptions({"--level", "1", "--seed", "-7"}).seed, -7);
  EXPECT_FALSE(velgard::parseLaunchOptions({"--seed", "x"}).errors.empty());
  // The word "all" and a single number share one field, so "all" becomes the constant kCheckAll.
  EXPECT_EQ(velgard::parseLaunchOptions({"--check-level", "all"}).checkLevel, velgard::LaunchOptions::kCheckAll);
  EXPECT_EQ(velgard::parseLaunchOptions({"--check-level", "4", "--scripts", "d"}).checkLevel, 4);
  EXPECT_FALSE(velgard::parseLaunchOptions({"--check-level", "0"}).errors.empty());
  EXPECT_FALSE(velgard::parseLaunchOptions({"--scripts", "d"}).errors.empty()) << "scripts are the checker's";
}

// Each code is searched for with two spaces on both sides, so a digit inside other text does not
// count. Changing the column layout of the help breaks this test even when every code is still
// listed.
TEST(LevelOptions, HelpListsEveryExitCode) {
  const std::string help = velgard::launchUsage();
  for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  "})
    EXPECT_NE(help.find(code), std::string::npos) << code;
}

// The mapping treats the axes differently, x times 10 and y plus 5, so swapped or unconverted
// coordinates would show. The tap at (1, 2) must come out at (10, 7) and the press at (-1, 0) at
// (-10, 5).
TEST(LevelScripts, WorldPointsBecomeScreenPoints) {
  auto doc = engine::DataNode::parse(R"({"space": "world", "steps": [{"frame": 1, "tap": [1, 2]},
      {"frame": 2, "key": "Return"}, {"frame": 3, "press": [-1, 0]}]})", "s.json");
  auto script = engine::InputScript::fromData(doc);
  EXPECT_EQ(script.space(), engine::ScriptSpace::World);
  auto screen = script.toScreen([](engine::Vec2 p) { return engine::Vec2{p.x * 10, p.y + 5}; });
  EXPECT_EQ(screen.space(), engine::ScriptSpace::Screen);
  // Three written steps give four: indices 0 and 1 are the tap, 2 is the key and 3 the press. The
  // key has no point to convert but must keep its place between them.
  ASSERT_EQ(screen.steps().size(), 4u);  // the tap is a press and a release
  EXPECT_EQ(screen.steps()[0].pointer.position, (engine::Vec2{10, 7}));
  EXPECT_EQ(screen.steps()[1].pointer.position, (engine::Vec2{10, 7}));
  EXPECT_EQ(screen.steps()[2].kind, engine::InputScriptStep::Kind::Key);
  EXPECT_EQ(screen.steps()[3].pointer.position, (engine::Vec2{-10, 5}));
  // A script that names no space is taken as screen points, which the menu tap script further down
  // relies on.
  auto plain = engine::InputScript::fromData(engine::DataNode::parse(R"({"steps": [{"frame": 1, "tap": [1, 2]}]})", "p.json"));
  EXPECT_EQ(plain.space(), engine::ScriptSpace::Screen);
  EXPECT_THROW(engine::InputScript::fromData(engine::DataNode::parse(R"({"space": "wrld", "steps": []})", "o.json")),
               engine::DataError)
      << "an unknown space is refused, not taken as the screen";
}

// A level run's log and analytics stay out of the player's profile folder.
TEST(LevelProfile, ARunWithoutANamedFolderGetsAFreshOneOfItsOwn) {
  // The two calls get the same empty argument and must still return different folders, so two runs
  // without a named folder never share one.
  auto a = velgard::LevelRunner::ProfileFolder({});
  auto b = velgard::LevelRunner::ProfileFolder({});
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(std::filesystem::is_directory(a));
  EXPECT_TRUE(std::filesystem::is_empty(a));
  EXPECT_NE(a, b);
  EXPECT_NE(a, engine::Prefs::defaultDirectory());
  EXPECT_EQ(velgard::LevelRunner::ProfileFolder("/some/named"), "/some/named");
  // The calls above made these folders on disk, so the test deletes them itself. This remove takes
  // a directory only while it is empty.
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

// Each test gets its own in-memory preferences, so nothing a run saves there reaches another test.
// Engines live inside the test bodies or play(), which means they are gone before TearDown takes
// the store away.
class LevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::install(engine::PreferenceStore::openInMemory()); }
  void TearDown() override { engine::Prefs::install(nullptr); }

  // Runs one level from begin() until afterFrame() reports the end or maxFrames have passed; the
  // default of 1200 is 20 seconds of play. Running out of frames is no failure here, so callers
  // check decided themselves. A non-empty levelFile is played in place of the level's own, and the
  // outcome is returned by value because engine and runner end with the call.
  velgard::LevelOutcome play(int level, const std::filesystem::path& script, int maxFrames = 1200,
                             const std::filesystem::path& levelFile = {}) {
    engine::Engine eng;
    velgard::LevelRunner runner(eng, level, script);
    if (!levelFile.empty()) runner.setLevelFile(levelFile);
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed begin is recorded
    // as a failure without leaving the function.
    EXPECT_TRUE(runner.begin(&error)) << error;
    for (int f = 0; f < maxFrames; ++f) {
      // The step is a fixed sixtieth of a second, not measured time, so a script's frame numbers
      // mean the same moment on a slow machine as on a fast one.
      eng.step(1.f / 60);
      if (runner.afterFrame()) break;
    }
    return runner.outcome();
  }
};

// A refused script shows as a null result from begin(), with an error naming both the file and the
// path of the faulty field, here the negative frame of the first step.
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

// Five seconds without input must leave the level undecided; "None" is the cause reported while
// nobody has died.
TEST_F(LevelRunTest, WithoutInputTheLevelWaits) {
  auto o = play(1, {}, 300);
  EXPECT_FALSE(o.decided);
  EXPECT_EQ(o.state, "PLAYING");
  EXPECT_EQ(o.cause, "None");
}

// One row per exit code of `velgard --level`, each from a real run.
struct ExitRow {
  const char* name;
  int level;
  const char* script;     // script text ("" for none)
  const char* levelFile;  // level file text played instead of the catalogue's ("" for the catalogue)
  velgard::RunExit exit;
};
// GoogleTest picks this overload up by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const ExitRow& r, std::ostream* os) { *os << r.name; }

// The preferences fixture already derives from Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ExitCodeTest : public LevelRunTest, public ::testing::WithParamInterface<ExitRow> {};

// This drives the runner directly instead of through play(), since the exit code also needs
// loadFailed() and the script's expectation, which are asked of the runner after the run.
TEST_P(ExitCodeTest, EndsWithItsCode) {
  const ExitRow& r = GetParam();
  testing_support::TempDir dir;
  engine::Engine eng;
  std::filesystem::path script;
  if (*r.script) {
    dir.write("script.json", r.script);
    script = dir.path() / "script.json";
  }
  velgard::LevelRunner runner(eng, r.level, script);
  if (*r.levelFile) {
    dir.write("level.json", r.levelFile);
    runner.setLevelFile(dir.path() / "level.json");
  }
  std::string error;
  velgard::RunExit exit = velgard::RunExit::Usage;
  // A null result has two meanings: the level could not be loaded, or the request itself was
  // wrong, and loadFailed() tells them apart.
  if (!runner.begin(&error)) {
    exit = runner.loadFailed() ? velgard::RunExit::LoadFailed : velgard::RunExit::Usage;
  } else {
    // The limit is 15 seconds of play, which the row without input uses up to reach its timeout.
    // The runner is asked once before the first step and then after each one.
    for (int f = 0; f < 900 && !runner.afterFrame(); ++f) {
      eng.step(1.f / 60);
      // Waits for running workers before the next frame, so the frame on which loading finishes
      // does not depend on the machine's load. The cap of 2000 sleeps of 50 microseconds, at least
      // a tenth of a second in total, keeps a stuck worker from hanging the test.
      for (int spin = 0; engine::async::runningWorkers() > 0 && spin < 2000; ++spin)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Loading can still fail after begin() succeeded, so that is asked first; only a level that
    // loaded has its outcome compared with the expectation.
    exit = runner.loadFailed() ? velgard::RunExit::LoadFailed : velgard::ExitFor(runner.outcome(), runner.expect());
  }
  EXPECT_EQ(static_cast<int>(exit), static_cast<int>(r.exit)) << runner.outcomeLine() << " " << error;
  if (r.exit == velgard::RunExit::LoadFailed) {
    EXPECT_NE(runner.outcomeLine().find("load failed"), std::string::npos);
  }
  if (r.exit == velgard::RunExit::LeftLevel) {
    EXPECT_NE(runner.outcomeLine().find("left the level"), std::string::npos);
  }
}

// The HUD's menu button, top left of the 720 x 1280 screen (screen points have y up).
constexpr const char* kMenuTap = R"({"steps": [{"frame": 40, "tap": [100, 1205]}]})";

// The same tap at (0.2, -1.0) appears twice: without an expectation it ends as Expected, with an
// expected loss as OtherOutcome. The code thus follows the script's expectation, not simply
// whether the hero won.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodeTest,
    ::testing::Values(
        ExitRow{"WonAsExpected", 1, R"({"space": "world", "steps": [{"frame": 40, "tap": [0.2, -1.0]}]})", "",
                velgard::RunExit::Expected},
        ExitRow{"DecidedWithoutExpectation", 1, R"({"space": "world", "steps": [{"frame": 40, "tap": [-1.9, 2.4]}]})", "",
                velgard::RunExit::Expected},
        ExitRow{"WonButExpectedALoss", 1,
                R"({"space": "world", "expect": {"state": "LOSE"}, "steps": [{"frame": 40, "tap": [0.2, -1.0]}]})", "",
                velgard::RunExit::OtherOutcome},
        ExitRow{"LostOfAnotherCause", 1,
                R"({"space": "world", "expect": {"state": "LOSE", "cause": "Fire"}, "steps": [{"frame": 40, "tap": [-1.9, 2.4]}]})",
                "", velgard::RunExit::OtherOutcome},
        ExitRow{"TimedOut", 1, "", "", velgard::RunExit::TimedOut},
        ExitRow{"PastTheConfig", 999, "", "", velgard::RunExit::LoadFailed},
        ExitRow{"LevelFileDoesNotLoad", 2, "", R"({"name": "Level2", "children": [{"template": "NoSuchThing"}]})",
                velgard::RunExit::LoadFailed},
        ExitRow{"LeftForTheMenu", 1, kMenuTap, "", velgard::RunExit::LeftLevel}),
    [](const auto& info) { return std::string(info.param.name); });

// Gas drifts on random headings: with one seed, ten runs of a gas level end on the same frame.
TEST_F(LevelRunTest, TheSameSeedGivesTheSameFramesForGas) {
  // Sets keep only distinct values, so a size of one after ten runs means that all ten agreed.
  std::set<std::uint64_t> frames;
  std::set<std::string> outcomes;
  for (int run = 0; run < 10; ++run) {
    // Seeding comes before the engine and runner are built, and again for each run, so every run
    // starts from the same point of the random sequence.
    foundation::SeedRandom(velgard::kCheckSeed);
    engine::Engine eng;
    velgard::LevelRunner runner(eng, 7, kScripts / "level7_lose.json");
    std::string error;
    ASSERT_TRUE(runner.begin(&error)) << error;
    for (int f = 0; f < 3600 && !runner.afterFrame(); ++f) {
      eng.step(1.f / 60);
      for (int spin = 0; engine::async::runningWorkers() > 0 && spin < 2000; ++spin)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Without this, ten runs that all hit the frame limit would also agree and the comparison
    // would prove nothing.
    ASSERT_TRUE(runner.outcome().decided) << runner.outcomeLine();
    frames.insert(runner.outcome().frames);
    outcomes.insert(runner.outcomeLine());
  }
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(outcomes.size(), 1u);
}

// The gem rope cut late: the gem lands behind the hero, who has walked on to the wall; he turns
// back for it instead of standing at the wall for ever.
TEST_F(LevelRunTest, AGemThatFellBehindTheHeroIsStillReached) {
  testing_support::TempDir dir;
  dir.write("late.json", R"({"space": "world", "steps": [{"frame": 40, "tap": [-1.3, -3.0]},
      {"frame": 250, "press": [1.9, 1.6]}, {"frame": 254, "move": [2.7, 1.6]}, {"frame": 256, "release": [2.7, 1.6]}]})");
  // The level file replaces the content of level 8. The script drags from x 1.9 to 2.7 over frames
  // 250 to 256, 3.5 seconds after the first tap, so the run needs the longer limit of 3600 frames.
  auto o = play(8, dir.path() / "late.json", 3600, kRunnerLevels / "late_gem.json");
  EXPECT_TRUE(o.decided);
  EXPECT_EQ(o.state, "WIN");
}

// A stone dropped between the gate and the gems lies in the hero's path: he hops over it (or turns
// back when stuck on it) and the level still ends, whenever the stone falls.
struct StoneRow {
  const char* name;
  int stoneFrame;  // the stone's pin is tapped on this frame, the gate on frame 40 (100 when the stone goes first)
  const char* state;
};
void PrintTo(const StoneRow& r, std::ostream* os) { *os << r.name; }

class StoneInFrontTest : public LevelRunTest, public ::testing::WithParamInterface<StoneRow> {};

TEST_P(StoneInFrontTest, TheHeroIsNotStrandedOnIt) {
  const StoneRow& r = GetParam();
  // With the stone at frame 30 the gate waits until 100, leaving the stone 70 frames to come to
  // rest; for 260 and 300 the gate goes first, at 40.
  const int gateFrame = r.stoneFrame < 40 ? 100 : 40;
  testing_support::TempDir dir;
  // The stone's step is always written first, so in the two later rows the steps stand out of
  // frame order and must be played by their frame, not by their place.
  dir.write("stone.json", R"({"space": "world", "steps": [{"frame": )" + std::to_string(r.stoneFrame) +
                              R"(, "tap": [2.6, 0.5]}, {"frame": )" + std::to_string(gateFrame) +
                              R"(, "tap": [0.2, -1.0]}]})");
  auto o = play(1, dir.path() / "stone.json", 3600, kRunnerLevels / "stone_in_front.json");
  EXPECT_TRUE(o.decided) << "the hero is left on the stone";
  EXPECT_EQ(o.state, r.state);
}

// The last two rows differ by only 40 frames but end in opposite ways, so a change to the walking
// speed or to how stones fall can move the result from one to the other.
INSTANTIATE_TEST_SUITE_P(Stones, StoneInFrontTest,
                         ::testing::Values(StoneRow{"LyingThereBeforeHeWalks", 30, "WIN"},
                                           StoneRow{"FallingJustAheadOfHim", 260, "WIN"},
                                           StoneRow{"FallingOnHisHead", 300, "LOSE"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Recorded {
  int level;
  const char* script;
  const char* state;
  const char* cause;
};
// This text also becomes the test's name below, so it has to stay unique per row and hold only
// letters, digits and underscores, as in level1_win.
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

namespace {

// The prefix needs both its colon and a number from 1 up, or "all" for the checker. For refused
// rows only the presence of an error is checked, so their other columns do not matter.
TEST(LevelOptions, HardLevelsAreNamedWithTheirPrefix) {
  struct Row { std::vector<std::string> args; bool ok; int level, check; bool hard; };
  for (const Row& r : std::vector<Row>{{{"--level", "hard:3"}, true, 3, 0, true},
                                       {{"--level", "3"}, true, 3, 0, false},
                                       {{"--check-level", "hard:all"}, true, 0, velgard::LaunchOptions::kCheckAll, true},
                                       {{"--check-level", "hard:12"}, true, 0, 12, true},
                                       {{"--level", "hard:0"}, false, 0, 0, true},
                                       {{"--level", "hard:"}, false, 0, 0, true},
                                       {{"--level", "hard3"}, false, 0, 0, false}}) {
    const auto o = velgard::parseLaunchOptions(r.args);
    EXPECT_EQ(o.errors.empty(), r.ok) << r.args[1];
    if (!r.ok) continue;
    EXPECT_EQ(o.level, r.level) << r.args[1];
    EXPECT_EQ(o.checkLevel, r.check) << r.args[1];
    EXPECT_EQ(o.hard, r.hard) << r.args[1];
  }
}

// As a plain TEST it installs the preferences itself. The inner blocks destroy each engine before
// the next one is built and before the store is removed.
TEST(LevelRunHard, AHardLevelPlaysInHardModeAndOnlyTheGridsLevelsRun) {
  engine::Prefs::install(engine::PreferenceStore::openInMemory());
  {
    // One past the last hard level, so 61 while the count is 60. The message checked below has the
    // 60 written out and must change with the count.
    engine::Engine eng;
    velgard::LevelRunner runner(eng, velgard::LevelId(velgard::kHardLevelCount + 1, true), {});
    std::string error;
    EXPECT_EQ(runner.begin(&error), nullptr);
    EXPECT_TRUE(runner.loadFailed());
    EXPECT_NE(error.find("past the last hard level (60)"), std::string::npos) << error;
  }
  {
    engine::Engine eng;
    velgard::LevelRunner runner(eng, velgard::LevelId(2, true), {});
    std::string error;
    ASSERT_TRUE(runner.begin(&error)) << error;
    EXPECT_TRUE(Utils::isHardMode);
    // The current hard level is counted from zero, so hard level 2 is stored as 1.
    EXPECT_EQ(Utils::CurrentHardLevel(), 1);
    for (int f = 0; f < 150 && !runner.afterFrame(); ++f) eng.step(1.f / 60);
    EXPECT_FALSE(runner.loadFailed()) << runner.loadError();
    // A search limited to position 0 finds the text only at the very start, so this checks that
    // the line begins with the hard level's name.
    EXPECT_EQ(runner.outcomeLine().rfind("hard level 2: ", 0), 0u) << runner.outcomeLine();
  }
  // The flag is static and outlives the engines, so it is cleared to keep hard mode out of tests
  // that run later in the same process.
  Utils::isHardMode = false;
  engine::Prefs::install(nullptr);
}

}  // namespace
