#pragma once
// The level checker: plays a level with its recorded win and lose scripts and with inputs of its
// own, and fails it when it is not a puzzle or can get stuck.
//
// Runs, each from a fresh engine on the fixed seed:
//   win, lose   the level's scripts (<scripts>/level{N}_win.json, _lose.json), which must win and lose
//   nothing     no input for the whole frame limit
//   all-fast    every pin tapped once, one press and release after the other (a single pointer)
//   reverse     the win script's gestures in reverse order, on the original frames
//   random k    every pin and every win-script gesture in a seeded random order and random delays
// A run still undecided at the frame limit is probed: every pin still at rest and every rope never
// cut is tapped in turn and the level runs on. It is stuck when it is still undecided and no pin is
// left at rest to pull; the report then names the input that led there.
//
// A level fails when a script does not end as it says, when doing nothing wins it, when tapping
// every pin fast wins it (unless MapLevelManager.tutorial gives the reason it may), or when any run
// gets stuck.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "main/level_runner.h"

namespace velgard {

inline constexpr std::int32_t kCheckSeed = 20240601;

// The level suite's scripts in the source tree.
std::filesystem::path DefaultScriptDir();

// Every run starts from the same profile (in memory, for the scope's life), the same static
// counters and the same random numbers.
class LevelRunScope {
 public:
  explicit LevelRunScope(std::int32_t seed);
  ~LevelRunScope();
  LevelRunScope(const LevelRunScope&) = delete;
  LevelRunScope& operator=(const LevelRunScope&) = delete;
};

struct CheckOptions {
  // level{N}.json (hard{N}.json) files played instead of the catalogue's (empty: the catalogue)
  std::filesystem::path levelDir;
  // {stem}_win.json and {stem}_lose.json: the stem is level{N}, or for a hard level of the catalogue
  // the name of its file ("levels/hard/hard3.json": hard3), so keys sharing a file share its scripts
  std::filesystem::path scriptDir = DefaultScriptDir();
  std::int32_t seed = kCheckSeed;
  int randomRuns = 6;
  int frameLimit = 60 * 60;  // a minute of play, as `velgard --level`
};

struct CheckRun {
  std::string name;       // "win", "lose", "nothing", "all-fast", "reverse", "random 1", ...
  std::string script;     // the world-space input played, as script JSON
  std::string input;      // the same, short: "GatePin@40, StonePin@95"
  LevelOutcome outcome;
  bool stuck = false;
  bool probed = false;    // still undecided at the limit, so the pins and ropes left were tapped
  std::string error;      // the level or the script could not be played
  // "WIN", "LOSE Fire", "open" (undecided with something left to tap), "STUCK", "error".
  std::string Cell() const;
};

struct LevelReport {
  int level = 0;
  bool hard = false;
  std::string tutorial;  // the level's reason to allow a win by tapping everything
  std::vector<CheckRun> runs;
  std::vector<std::string> failures;
  bool passed() const { return failures.empty(); }
  const CheckRun* run(const std::string& name) const;
};

LevelReport CheckLevel(LevelId level, const CheckOptions& options);

// The levels a check of "all" covers: Level1, Level2, ... while the catalogue (or the level
// folder) has the next one.
int CountLevels(const CheckOptions& options);
// The hard levels a check of "hard:all" covers: in a level folder every hard{N}.json; from the
// catalogue, of the HardLevel keys that name one file, the first (the others play the same level).
std::vector<LevelId> HardLevelsToCheck(const CheckOptions& options);

// A Markdown table, one row per level: level, win, lose, nothing, all-fast, reverse, random
// outcomes, stuck, verdict; then one line per failure.
std::string ReportTable(const std::vector<LevelReport>& reports);
// One line per run of one level: its name, outcome, frames and the input it played.
std::string ReportRuns(const LevelReport& report);

}  // namespace velgard
