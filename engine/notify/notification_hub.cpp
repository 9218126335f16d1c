/*
 * Ties the platform's notification backend to the pending entries game code holds. initialize
 * creates the backend and rebuilds pending_ from its stored schedule; until then the other calls
 * do nothing or return an empty result. From there on, each update asks the backend what is due,
 * matches it to pending_ by id and raises notificationDelivered.
 */
#include "engine/notify/notification_hub.h"

#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/notify/desktop_notification_backend.h"
#include "engine/platform/platform.h"

namespace engine {

VG_REGISTER_COMPONENT(NotificationHub);

namespace {
std::mutex g_mutex;
NotificationHub::Factory g_factory;

std::unique_ptr<NotificationBackend> makeBackend() {
  NotificationHub::Factory f;
  {
    // The lock covers only the copy. The factory runs after it is released, so a factory that
    // calls chooseBackend does not deadlock.
    std::lock_guard lock(g_mutex);
    f = g_factory;
  }
  if (f) return f();
  return std::make_unique<DesktopNotificationBackend>(profileDir());
}
}  // namespace

void NotificationHub::chooseBackend(Factory factory) {
  std::lock_guard lock(g_mutex);
  g_factory = std::move(factory);
}

void NotificationHub::initialize(const std::vector<NotificationChannel>& channels) {
  if (!backend_) backend_ = makeBackend();
  // What the schedule already holds (from an earlier run) belongs to no pending entry yet.
  pending_.clear();
  // Filled before deliverDue so that notifications already due find their entry by id.
  for (const auto& n : backend_->scheduled()) pending_.push_back(std::make_shared<PendingNotification>(PendingNotification{n, false}));
  backend_->initialize(channels);
  deliverDue();
}

void NotificationHub::cancelAllNotifications() {
  if (!backend_) return;
  backend_->cancelAll();
  pending_.clear();
}

void NotificationHub::dismissAllNotifications() {
  if (backend_) backend_->dismissAll();
}

std::optional<GameNotification> NotificationHub::createNotification() const {
  if (!backend_) return std::nullopt;
  return GameNotification{};
}

std::shared_ptr<PendingNotification> NotificationHub::scheduleNotification(const GameNotification& notification) {
  if (!backend_) return nullptr;
  auto pending = std::make_shared<PendingNotification>();
  pending->notification = notification;
  pending->notification.id = backend_->schedule(notification);
  // The caller and pending_ share one object, so a reschedule flag set later by the caller is what
  // deliverDue reports.
  pending_.push_back(pending);
  return pending;
}

void NotificationHub::cancelNotification(int id) {
  if (!backend_) return;
  backend_->cancel(id);
  std::erase_if(pending_, [&](const auto& p) { return p->notification.id == id; });
}

void NotificationHub::update() {
  if (backend_) deliverDue();
}

void NotificationHub::deliverDue() {
  auto due = backend_->takeDue(localNow(Engine::current().clock()));
  for (const auto& n : due) {
    log::info("notification delivered: \"{}\" on {} (due {})", n.title, n.group, formatLocalTime(n.deliveryTime));
    PendingNotification delivered{n, false};
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      if ((*it)->notification.id == n.id) {
        delivered.reschedule = (*it)->reschedule;
        // Removed before the event, so a handler that reads pendingNotifications no longer finds
        // this one.
        pending_.erase(it);
        break;
      }
    notificationDelivered.invoke(delivered);
  }
}

}  // namespace engine
