#pragma once
// Quorvel.Platform.QuorvelAnalyticsForAndroid: the analytics side of the publisher SDK's bridge.
// Each operation is one synchronous bridge call on the caller's thread; without a bridge every
// call does nothing (and the cloud value is the caller's default).
#include <cstdint>
#include <string>
#include <string_view>

#include "app/publisher/analytics_json.h"

namespace Quorvel::Platform {

class QuorvelAnalyticsForAndroid {
 public:
  static constexpr std::string_view enterGameName = "zf_enter_game";
  static constexpr std::string_view enterLaunchLoading = "zf_enter_launch_loading";

  static QuorvelAnalyticsForAndroid& getInstance();

  void SetLogEnabled(bool value);
  std::string GetCloudConfig(std::string_view key, std::string_view defaultValue);
  void onEnterGame();
  void onEnterLaunchLoading();
  void onUserGuideStep(std::string_view step);
  void SetUserLevel(std::int32_t level);
  void StartLevel(std::string_view level);
  void FinishLevel(std::string_view level);
  void FailLevel(std::string_view level);
  // The two launch events go to their own calls; any other id to `event`.
  void Event(std::string_view eventId);
  // The attributes travel as one compact JSON object (analytics_json.h).
  void Event(std::string_view eventId, const Analytics::Attributes& attributes);

 private:
  QuorvelAnalyticsForAndroid() = default;
};

}  // namespace Quorvel::Platform
