#pragma once
// Quorvel.Analytics.QuorvelAnalytics: the static analytics facade the game calls for level
// reports, tutorial steps and named events. Synchronous, on the caller's thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/publisher/analytics_json.h"

namespace Quorvel::Analytics {

class QuorvelAnalytics {
 public:
  static void SetLogEnabled(bool value);
  static std::string ConfigValueForKey(std::string_view key, std::string_view defaultValue);
  static void OnEnterGame();
  static void OnEnterLaunchLoading();
  static void SetUserLevel(std::int32_t level);
  static void SetUserGuideByStep(std::string_view step);
  static void StartLevel(std::string_view level);
  static void FinishLevel(std::string_view level);
  static void FailLevel(std::string_view level);
  static void Event(std::string_view eventId);
  static void Event(std::string_view eventId, const Attributes& attributes);
};

}  // namespace Quorvel::Analytics
