#pragma once
// The simulator's record of analytics reports: one JSON object per line in
// <profile dir>/analytics.log, appended as each report is made, e.g.
//   {"time":"2025-03-10T20:15:42Z","call":"startLevel","level":"1"}
//   {"time":"2025-03-10T20:16:03Z","call":"eventMap","event":"skin_unlock","attributes":{"skins":"4"}}
// Thread-safe. Without a profile directory the lines go to the debug log only.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"

namespace engine {

class AnalyticsLog {
 public:
  static constexpr std::string_view kFileName = "analytics.log";

  AnalyticsLog(std::filesystem::path profileDir, std::shared_ptr<const WallClock> clock);
  // `fields` follow "time" and "call" in the order given.
  void append(std::string_view call, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  // Empty without a profile directory.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::shared_ptr<const WallClock> clock_;
  std::mutex mutex_;
  bool warned_ = false;
};

}  // namespace engine
