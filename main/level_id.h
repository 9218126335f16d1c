#pragma once
// A level as the runner and the checker name it: a normal level ("Level{N}" of the catalogue,
// level{N}.json in a level folder) or a hard level ("HardLevel{N}", hard{N}.json). An int is a
// normal level, so callers that only play normal levels keep passing numbers.
#include <string>

#include "app/profile/utils.h"

namespace velgard {

inline constexpr int kHardLevelCount = Utils::kHardLevelCount;

struct LevelId {
  int number = 0;  // 1-based
  bool hard = false;

  LevelId(int n = 0, bool h = false) : number(n), hard(h) {}  // NOLINT: an int is a normal level

  std::string Key() const { return (hard ? "HardLevel" : "Level") + std::to_string(number); }
  // The file name without ".json" in a level folder, and the prefix of a folder's scripts.
  std::string Stem() const { return (hard ? "hard" : "level") + std::to_string(number); }
  std::string Name() const { return (hard ? "hard level " : "level ") + std::to_string(number); }
  bool operator==(const LevelId&) const = default;
};

}  // namespace velgard
