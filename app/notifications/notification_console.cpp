/*
 * Plans COUNT_RELAY reminders, one on each channel, and plans them afresh at start and whenever
 * focus returns. The channels have to reach the manager through initialize before anything is
 * scheduled, so a focus event that comes earlier is ignored. Each plan runs from replan through
 * UpdateDeliveryTime to SendNotification, which talks to the manager.
 */
#include "app/notifications/notification_console.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace Extend {

VG_REGISTER_COMPONENT(NotificationConsole);

// start and UpdateDeliveryTime both take their ids from here, so a reminder's group matches its
// channel: k = 0 gives "notification_chanel0", k = 59 "notification_chanel59".
std::string NotificationConsole::ChannelId(int k) { return std::string(CHANNEL_ID) + std::to_string(k); }

// The quoted names are the keys in the scene data and must stay in step with it. _dateTimes is
// left out because each plan fills it again.
void NotificationConsole::visit(engine::FieldVisitor& v) {
  engine::field(v, "title", title);
  engine::field(v, "message", message);
  engine::field(v, "manager", manager);
  engine::field(v, "isDebug", isDebug);
  engine::field(v, "day", day);
  engine::field(v, "minute", minute);
}

// Reminders delivered or expiring while the game runs change nothing in the game.
void NotificationConsole::onEnable() {
  if (!manager) return;
  delivered_ = manager->notificationDelivered.subscribe(*this, [](const engine::PendingNotification&) {});
  expired_ = manager->notificationExpired.subscribe(*this, [](const engine::PendingNotification&) {});
}

void NotificationConsole::onDisable() {
  if (!manager) return;
  manager->notificationDelivered.unsubscribe(delivered_);
  manager->notificationExpired.unsubscribe(expired_);
}

void NotificationConsole::start() {
  if (!manager) {
    engine::log::error("NotificationConsole on \"{}\" has no notification manager; no reminders planned",
                       gameObject().name());
    setEnabled(false);
    return;
  }
  std::vector<engine::NotificationChannel> channels;
  for (int k = 0; k < COUNT_RELAY; ++k) {
    engine::NotificationChannel c;
    c.id = ChannelId(k);
    c.name = engine::format("Notification Channel {0}", k);
    c.description = engine::format("Come back to me please! {0}", k);
    c.showsBadge = true;
    c.vibrates = true;
    c.style = engine::NotificationStyle::Popup;
    c.lockScreen = engine::LockScreenVisibility::Public;
    c.lights = false;
    c.highPriority = false;
    channels.push_back(std::move(c));
  }
  manager->initialize(channels);
  replan();
}

void NotificationConsole::onApplicationFocus(bool focused) {
  if (focused && manager && manager->initialized()) replan();
}

// Both callers have checked manager, which is used here without a test. Clearing comes first
// because UpdateDeliveryTime adds a full new set every time.
void NotificationConsole::replan() {
  manager->cancelAllNotifications();
  manager->dismissAllNotifications();
  UpdateDeliveryTime();
}

int NotificationConsole::SendNotification(std::string_view t, std::string_view body, engine::LocalTime deliveryTime,
                                          std::optional<int> badgeNumber, bool reschedule, std::string_view channelId,
                                          std::string_view smallIcon, std::string_view largeIcon) {
  if (!manager) return 0;
  auto n = manager->createNotification();
  if (!n) return 0;
  n->title = std::string(t);
  n->body = std::string(body);
  n->group = channelId.empty() ? std::string(CHANNEL_ID) : std::string(channelId);
  n->deliveryTime = deliveryTime;
  n->smallIcon = std::string(smallIcon);
  n->largeIcon = std::string(largeIcon);
  if (badgeNumber) n->badgeNumber = badgeNumber;
  auto pending = manager->scheduleNotification(*n);
  if (!pending) return 0;
  // The flag belongs to the pending entry, not to the notification, so it can be set only once
  // scheduling has returned one.
  pending->reschedule = reschedule;
  return pending->notification.id.value_or(-1);
}

void NotificationConsole::CancelPendingNotificationItem(const engine::PendingNotification& item) {
  // An item without an id cannot be named to the manager, so it is passed over silently.
  if (item.notification.id) CancelPendingNotificationItem(*item.notification.id);
}

void NotificationConsole::CancelPendingNotificationItem(int id) {
  if (manager) manager->cancelNotification(id);
}

void NotificationConsole::UpdateDeliveryTime() {
  using namespace std::chrono;
  // Read once, so that all reminders of one plan are spaced from the same moment.
  const engine::LocalTime now = engine::localNow(engine::Engine::current().clock());
  for (int k = 0; k < COUNT_RELAY; ++k) {
    const int steps = k + 1;
    // With day = 2, k = 0 falls two days from now and k = 2 six days. In debug mode with minute =
    // 1 the plan spans 1 to 60 minutes.
    engine::LocalTime t = isDebug ? now + minutes(steps * minute) : now + days(steps * day);
    _dateTimes[static_cast<std::size_t>(k)] = t;
    SendNotification(title, message, t, std::nullopt, false, ChannelId(k), "icon_0", "icon_1");
  }
}

}  // namespace Extend
