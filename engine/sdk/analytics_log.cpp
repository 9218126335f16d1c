/*
 * Turns each report into one line of JSON, sends it to the debug log and then appends it to the
 * file if there is one. The file is opened anew for each report.
 */
#include "engine/sdk/analytics_log.h"

#include <fstream>

#include "engine/core/log.h"

namespace engine {

AnalyticsLog::AnalyticsLog(std::filesystem::path profileDir, std::shared_ptr<const WallClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()) {
  if (!profileDir.empty()) file_ = profileDir / kFileName;
}

void AnalyticsLog::append(std::string_view call, const nlohmann::ordered_json& fields) {
  std::string stamp = formatDateTime(std::chrono::floor<std::chrono::seconds>(clock_->nowUtc())) + "Z";
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = stamp;
  line["call"] = std::string(call);
  // A field named "time" or "call" would replace the value set above, in its place at the front.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Replace, not throw, on text that is not UTF-8: a report must never stop the game.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  log::debug("analytics: {}", text);
  if (file_.empty()) return;
  // Held over open, write and the warned_ check, so lines from several threads do not mix and the
  // warning comes once.
  std::lock_guard lock(mutex_);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
  if (!out && !warned_) {
    warned_ = true;
    log::warn("analytics: cannot append to {}", file_.string());
  }
}

}  // namespace engine
