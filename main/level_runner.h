#pragma once
// Level mode of the executable: plays one level from the gameplay scene, optionally driven by a
// recorded input script, and reports how it ended (state, cause of death, frames). Frame 0 of the
// script and of the count is the first frame after the gameplay scene is loaded. Scripts are the
// input-script JSON of engine/input/input_script.h; with "space": "world" their points are world
// coordinates, turned into screen points through the scene's main camera.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"

namespace velgard {

struct LevelOutcome {
  std::string state = "BEGIN";  // the controller's game state
  std::string cause = "None";   // the hero's cause of death when the level was lost
  std::uint64_t frames = 0;     // frames since the scene was loaded, up to the decision
  bool decided = false;
};

class LevelRunner {
 public:
  LevelRunner(engine::Engine& engine, int level, std::filesystem::path script);

  // Sets the run up (the level to play, the asset bridge) and starts loading the gameplay scene;
  // null with `error` set when the script cannot be read.
  std::shared_ptr<engine::SceneLoadOperation> begin(std::string* error);
  // After each frame; true once the level is won or lost.
  bool afterFrame();
  const LevelOutcome& outcome() const { return outcome_; }
  // "level 1: state=WIN cause=None frames=231"
  std::string outcomeLine() const;

  // The profile folder of a level run: `named` when one was given, else a new folder of its own
  // under the system's temporary folder, so a run's log and analytics never reach the player's
  // profile. Empty when no folder can be made.
  static std::filesystem::path ProfileFolder(const std::filesystem::path& named);

  // Points of a world-space script turned into screen points by `toScreen`.
  static nlohmann::json ToScreen(nlohmann::json script, const std::function<engine::Vec2(engine::Vec2)>& toScreen);

 private:
  void Observe();

  engine::Engine& engine_;
  int level_;
  std::filesystem::path scriptPath_;
  std::optional<nlohmann::json> script_;
  std::shared_ptr<engine::SceneLoadOperation> load_;
  bool started_ = false;
  std::uint64_t frames_ = 0;
  LevelOutcome outcome_;
};

}  // namespace velgard
