#pragma once
// Command-line options of the velgard executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velgard {

struct LaunchOptions {
  bool help = false;
  bool headless = false;
  int frames = -1;  // stop after this many frames; -1 runs until the window closes
  std::filesystem::path profileDir;
  std::filesystem::path assetDir;
  std::string firstScene = "Boot";
  std::filesystem::path screenshot;  // non-empty: render off-screen and write this PNG at the end
  std::optional<std::string> backendUrl;  // overrides the backend's base URL ("" goes offline)
  std::optional<std::string> geoUrl;      // overrides the geolocation service's base URL
  int level = 0;                 // > 0: play this level (1-based) from the gameplay scene, report the outcome
  bool hard = false;             // "hard:N": --level and --check-level name a hard level (HardLevel{N})
  std::filesystem::path script;  // input script played in level mode
  bool playEnd = false;          // level mode plays on through the end panel and its profile save
  std::optional<std::int32_t> seed;  // seeds every random generator of the game
  int checkLevel = 0;                // > 0: check this level; kCheckAll: every level (every hard one with hard)
  static constexpr int kCheckAll = -1;
  std::filesystem::path levelDir;    // level{N}.json files played instead of the catalogue's
  std::filesystem::path scriptDir;   // the checker's level{N}_win.json and _lose.json
  std::vector<std::string> errors;
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

}  // namespace velgard
