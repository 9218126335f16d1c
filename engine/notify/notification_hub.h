#pragma once
// The game's local-notification service as a scene component: channels, scheduling, cancel and
// dismiss, and delivered / expired events. The platform facility behind it is chosen once at
// start-up (chooseBackend); by default it is the desktop one in the profile directory.
//
//   {"type": "NotificationHub"}
//
// Notifications that fell due while the game was closed are reported as delivered when the hub is
// initialised, and ones falling due while it runs at the frame they do (log line and event). The
// desktop facility never expires a notification.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "engine/notify/notification_backend.h"

namespace engine {

class NotificationHub : public Component {
  VG_COMPONENT(NotificationHub)
 public:
  using Factory = std::function<std::unique_ptr<NotificationBackend>()>;
  // null restores the default.
  static void chooseBackend(Factory factory);

  // Opens the facility with these channels. Main thread.
  void initialize(const std::vector<NotificationChannel>& channels);
  bool initialized() const { return backend_ != nullptr; }
  void cancelAllNotifications();
  void dismissAllNotifications();
  // A blank notification to fill in; none before initialize.
  std::optional<GameNotification> createNotification() const;
  // Null before initialize.
  std::shared_ptr<PendingNotification> scheduleNotification(const GameNotification& notification);
  void cancelNotification(int id);
  // The scheduled notifications this hub handed out and that are not yet delivered or cancelled.
  const std::vector<std::shared_ptr<PendingNotification>>& pendingNotifications() const { return pending_; }
  NotificationBackend* backend() const { return backend_.get(); }

  Event<const PendingNotification&> notificationDelivered;
  Event<const PendingNotification&> notificationExpired;

  void update() override;
  void onDestroy() override { backend_.reset(); }

 private:
  void deliverDue();
  std::unique_ptr<NotificationBackend> backend_;
  std::vector<std::shared_ptr<PendingNotification>> pending_;
};

}  // namespace engine
