/*
 * Carries analytics calls over to the publisher bridge. Each method fetches engine::bridge()
 * afresh and holds the returned pointer only for that call, so a bridge installed or replaced
 * between two calls is picked up by the next one.
 */
#include "app/publisher/quorvel_analytics_for_android.h"

#include "engine/sdk/publisher_bridge.h"

namespace Quorvel::Platform {

// The function-local static is built on first use, and C++ makes that first construction
// thread-safe.
QuorvelAnalyticsForAndroid& QuorvelAnalyticsForAndroid::getInstance() {
  static QuorvelAnalyticsForAndroid instance;
  return instance;
}

void QuorvelAnalyticsForAndroid::SetLogEnabled(bool value) {
  if (auto b = engine::bridge()) b->setLogEnabled(value);
}
std::string QuorvelAnalyticsForAndroid::GetCloudConfig(std::string_view key, std::string_view defaultValue) {
  auto b = engine::bridge();
  return b ? b->getCloudConfig(key, defaultValue) : std::string(defaultValue);
}
void QuorvelAnalyticsForAndroid::onEnterGame() {
  if (auto b = engine::bridge()) b->onEnterGame();
}
void QuorvelAnalyticsForAndroid::onEnterLaunchLoading() {
  if (auto b = engine::bridge()) b->onEnterLaunchLoading();
}
void QuorvelAnalyticsForAndroid::onUserGuideStep(std::string_view step) {
  if (auto b = engine::bridge()) b->onUserGuideStep(step);
}
void QuorvelAnalyticsForAndroid::SetUserLevel(std::int32_t level) {
  if (auto b = engine::bridge()) b->setUserLevel(level);
}
void QuorvelAnalyticsForAndroid::StartLevel(std::string_view level) {
  if (auto b = engine::bridge()) b->startLevel(level);
}
void QuorvelAnalyticsForAndroid::FinishLevel(std::string_view level) {
  if (auto b = engine::bridge()) b->finishLevel(level);
}
void QuorvelAnalyticsForAndroid::FailLevel(std::string_view level) {
  if (auto b = engine::bridge()) b->failLevel(level);
}

// With "zf_enter_game" the first test matches and the bridge gets onEnterGame, not event; an id
// such as "shop_open" matches neither name and goes to event.
void QuorvelAnalyticsForAndroid::Event(std::string_view eventId) {
  if (eventId == enterGameName)
    onEnterGame();
  else if (eventId == enterLaunchLoading)
    onEnterLaunchLoading();
  else if (auto b = engine::bridge())
    b->event(eventId);
}

// Ids are not compared with the launch names here: even "zf_enter_game" goes to eventMap when it
// comes with attributes.
void QuorvelAnalyticsForAndroid::Event(std::string_view eventId, const Analytics::Attributes& attributes) {
  if (auto b = engine::bridge()) b->eventMap(eventId, Analytics::ToCompactJson(attributes));
}

}  // namespace Quorvel::Platform
