// The level checker on small fixture levels kept outside the asset tree (tests/main/checker_levels):
// each fixture has the one fault the checker must name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "main/level_checker.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "checker_levels";

velgard::CheckOptions FixtureOptions() {
  velgard::CheckOptions o;
  o.levelDir = kFixtures;
  o.scriptDir = kFixtures;
  o.randomRuns = 2;
  return o;
}

bool Names(const velgard::LevelReport& r, const std::string& part) {
  return std::any_of(r.failures.begin(), r.failures.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

struct Fixture {
  const char* name;
  int level;
  const char* failure;   // a failure the report must hold
  const char* absent;    // one it must not hold
  const char* run;       // the run whose cell is checked
  const char* cell;
};
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class CheckerFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(CheckerFixture, NamesTheFault) {
  const Fixture& f = GetParam();
  auto report = velgard::CheckLevel(f.level, FixtureOptions());
  const std::string table = velgard::ReportTable({report});
  const velgard::CheckRun* run = report.run(f.run);
  ASSERT_NE(run, nullptr) << table;
  EXPECT_EQ(run->Cell(), f.cell) << table;
  EXPECT_TRUE(Names(report, f.failure)) << table;
  EXPECT_FALSE(Names(report, f.absent)) << table;
  EXPECT_FALSE(report.passed()) << table;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CheckerFixture,
    ::testing::Values(Fixture{"WonByDoingNothing", 1, "won by doing nothing", "stuck after", "nothing", "WIN"},
                      Fixture{"WonByTappingEverything", 2, "won by tapping every pin fast", "won by doing nothing",
                              "all-fast", "WIN"},
                      Fixture{"Stuck", 3, "stuck after", "won by doing nothing", "win", "STUCK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Checker, AStuckRunNamesTheInputThatReachedIt) {
  auto report = velgard::CheckLevel(3, FixtureOptions());
  const auto* win = report.run("win");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->stuck);
  EXPECT_NE(win->input.find("tap (-1.2, -1)@40"), std::string::npos) << win->input;
  EXPECT_TRUE(Names(report, "stuck after the win input: tap (-1.2, -1)@40")) << velgard::ReportTable({report});
  // Nothing reaches the stuck state too: the probe pulls the gate the player left.
  EXPECT_TRUE(report.run("nothing")->stuck);
  EXPECT_NE(report.run("nothing")->input.find("then GatePin@0"), std::string::npos) << report.run("nothing")->input;
}

TEST(Checker, ATutorialMayBeWonByTappingEverything) {
  auto report = velgard::CheckLevel(4, FixtureOptions());
  EXPECT_EQ(report.tutorial, "the first level: it shows that a tap pulls a pin");
  EXPECT_EQ(report.run("all-fast")->Cell(), "WIN");
  EXPECT_FALSE(Names(report, "won by tapping every pin fast")) << velgard::ReportTable({report});
  // Its empty lose script does not lose; that alone fails it.
  EXPECT_TRUE(Names(report, "lose script")) << velgard::ReportTable({report});
}

TEST(Checker, CountsTheLevelsOfAFolder) { EXPECT_EQ(velgard::CountLevels(FixtureOptions()), 4); }

// A hard level of a folder is hard{N}.json with hard{N}_win.json and _lose.json, and is named so.
TEST(Checker, ChecksTheHardLevelsOfAFolder) {
  testing_support::TempDir dir;
  auto copy = [&](const char* from, const std::string& to) {
    std::ifstream in(kFixtures / from);
    dir.write(to, std::string(std::istreambuf_iterator<char>(in), {}));
  };
  copy("level1.json", "hard2.json");
  copy("level1_win.json", "hard2_win.json");
  copy("level1_lose.json", "hard2_lose.json");
  velgard::CheckOptions o = FixtureOptions();
  o.levelDir = o.scriptDir = dir.path();
  const auto levels = velgard::HardLevelsToCheck(o);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0], velgard::LevelId(2, true));
  EXPECT_EQ(velgard::CountLevels(o), 0) << "no normal level in the folder";
  auto report = velgard::CheckLevel(levels[0], o);
  const std::string table = velgard::ReportTable({report});
  EXPECT_NE(table.find("| hard 2 |"), std::string::npos) << table;
  EXPECT_NE(table.find("hard level 2: won by doing nothing"), std::string::npos) << table;
}

}  // namespace
