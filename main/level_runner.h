#pragma once
// Level mode of the executable: plays one level from the gameplay scene, optionally driven by a
// recorded input script, and reports how it ended (state, cause of death, frames). Frame 0 of the
// script and of the count is the first frame after the gameplay scene is loaded. Scripts are the
// input-script JSON of engine/input/input_script.h; with "space": "world" their points are world
// coordinates, turned into screen points through the scene's main camera ("screen", the default,
// takes them as they are; any other value is refused).
//
// A run ends with one of the exit codes of RunExit: the level must be one the Config reaches (a
// hard level one of the grid's) and must load; a run that leaves the gameplay scene (the HUD's "Menu") reports that, not the state
// it last saw.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/data_reader.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "main/level_id.h"

namespace velgard {

struct LevelOutcome {
  std::string state = "BEGIN";  // the controller's game state
  std::string cause = "None";   // the hero's cause of death when the level was lost
  std::uint64_t frames = 0;     // frames since the scene was loaded, up to the decision
  bool decided = false;
  bool left = false;            // the gameplay scene was left before a decision
};

// What a script expects ("expect": {"state": "LOSE", "cause": "Fire"}); no state: any decision.
struct LevelExpect {
  std::string state;
  std::string cause;
};

// Exit codes of `velgard --level`.
enum class RunExit : int {
  Expected = 0,      // the outcome the script expects, or without an expectation a decided level
  Usage = 2,         // bad command line or unreadable script
  OtherOutcome = 3,  // decided, but not as the script expects
  TimedOut = 4,      // no decision within the frame limit
  LoadFailed = 5,    // the level is past what the Config reaches, or did not load
  LeftLevel = 6,     // the run left the gameplay scene (the HUD's "Menu") before a decision
};

RunExit ExitFor(const LevelOutcome& outcome, const std::optional<LevelExpect>& expect);

class LevelRunner {
 public:
  LevelRunner(engine::Engine& engine, LevelId level, std::filesystem::path script);
  ~LevelRunner();
  LevelRunner(const LevelRunner&) = delete;
  LevelRunner& operator=(const LevelRunner&) = delete;

  // Plays the level from this file instead of the catalogue's entry (a folder outside the tree).
  void setLevelFile(std::filesystem::path file) { levelFile_ = std::move(file); }
  // Plays on after a decision until the end panel shows, with the boot's profile controller, so a
  // win pays and saves as in the game. With $VELGARD_SAVE_MARKS naming an open file descriptor,
  // the win's save writes 'B' to it as it begins and 'E' once it is on disk (the kill test's marks).
  void setPlayEnd(bool on) { playEnd_ = on; }
  // A script made once the level is placed (it may look at the scene), instead of a file.
  void setScriptMaker(std::function<engine::InputScript()> maker) { scriptMaker_ = std::move(maker); }

  // Sets the run up (the level to play, the asset bridge) and starts loading the gameplay scene;
  // null with `error` set when the script cannot be read (loadFailed() false) or the level is not
  // one that can be played (loadFailed() true).
  std::shared_ptr<engine::SceneLoadOperation> begin(std::string* error);
  // After each frame; true once the level is won or lost, or left.
  bool afterFrame();
  // After the frames ran out (or a load error): the error that ended the run, if any.
  bool loadFailed() const { return loadFailed_; }
  const std::string& loadError() const { return loadError_; }
  const LevelOutcome& outcome() const { return outcome_; }
  const std::optional<LevelExpect>& expect() const { return expect_; }
  // Plays a further world-space script from the next frame on (the checker's probes).
  void playWorldScript(const engine::InputScript& script);
  // "level 1: state=WIN cause=None frames=231" ("hard level 1: ..." for a hard level)
  std::string outcomeLine() const;

  // The script's "expect", if it has one; throws DataError for a malformed one.
  static std::optional<LevelExpect> ExpectOf(const engine::DataNode& script);

  // The profile folder of a level run: `named` when one was given, else a new folder of its own
  // under the system's temporary folder, so a run's log and analytics never reach the player's
  // profile. Empty when no folder can be made.
  static std::filesystem::path ProfileFolder(const std::filesystem::path& named);

 private:
  void Observe();
  void Fail(std::string message);

  engine::Engine& engine_;
  LevelId level_;
  std::filesystem::path scriptPath_;
  std::filesystem::path levelFile_;
  std::function<engine::InputScript()> scriptMaker_;
  std::optional<engine::InputScript> script_;
  std::optional<LevelExpect> expect_;
  std::shared_ptr<engine::SceneLoadOperation> load_;
  engine::EventToken unloaded_ = 0;
  bool started_ = false;
  bool playEnd_ = false;
  std::uint64_t decidedAt_ = 0;
  bool loadFailed_ = false;
  std::string loadError_;
  std::uint64_t frames_ = 0;
  LevelOutcome outcome_;
  // A kill level is won without changing the state: its win is read from the level's report.
  bool watchingMap_ = false;
  bool killWon_ = false;
};

}  // namespace velgard
