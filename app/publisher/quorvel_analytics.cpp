/*
 * Passes each static call to the single QuorvelAnalyticsForAndroid, which hands it on to the SDK
 * bridge when one is installed. Nothing is stored or queued here, so a call made while there is no
 * bridge is lost, not sent later.
 */
#include "app/publisher/quorvel_analytics.h"

#include "app/publisher/quorvel_analytics_for_android.h"

namespace Quorvel::Analytics {

using Platform::QuorvelAnalyticsForAndroid;

void QuorvelAnalytics::SetLogEnabled(bool value) { QuorvelAnalyticsForAndroid::getInstance().SetLogEnabled(value); }
// Without a bridge the answer is a copy of defaultValue, so the result does not refer to the
// caller's buffer.
std::string QuorvelAnalytics::ConfigValueForKey(std::string_view key, std::string_view defaultValue) {
  return QuorvelAnalyticsForAndroid::getInstance().GetCloudConfig(key, defaultValue);
}
void QuorvelAnalytics::OnEnterGame() { QuorvelAnalyticsForAndroid::getInstance().onEnterGame(); }
void QuorvelAnalytics::OnEnterLaunchLoading() { QuorvelAnalyticsForAndroid::getInstance().onEnterLaunchLoading(); }
void QuorvelAnalytics::SetUserLevel(std::int32_t level) { QuorvelAnalyticsForAndroid::getInstance().SetUserLevel(level); }
void QuorvelAnalytics::SetUserGuideByStep(std::string_view step) {
  QuorvelAnalyticsForAndroid::getInstance().onUserGuideStep(step);
}
void QuorvelAnalytics::StartLevel(std::string_view level) { QuorvelAnalyticsForAndroid::getInstance().StartLevel(level); }
void QuorvelAnalytics::FinishLevel(std::string_view level) { QuorvelAnalyticsForAndroid::getInstance().FinishLevel(level); }
void QuorvelAnalytics::FailLevel(std::string_view level) { QuorvelAnalyticsForAndroid::getInstance().FailLevel(level); }
// An id naming one of the two launch events ends in its dedicated bridge call, as if OnEnterGame
// or OnEnterLaunchLoading had been called.
void QuorvelAnalytics::Event(std::string_view eventId) { QuorvelAnalyticsForAndroid::getInstance().Event(eventId); }
void QuorvelAnalytics::Event(std::string_view eventId, const Attributes& attributes) {
  QuorvelAnalyticsForAndroid::getInstance().Event(eventId, attributes);
}

}  // namespace Quorvel::Analytics
