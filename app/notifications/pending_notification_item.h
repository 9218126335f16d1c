#pragma once
// Extend.IPendingNotificationItem and its component: a row of a list of pending reminders that
// can cancel its reminder through the console (the game shows no such list).
#include "app/notifications/notification_console.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/notify/game_notification.h"

namespace Extend {

class IPendingNotificationItem {
 public:
  virtual ~IPendingNotificationItem() = default;
  virtual void Show(const engine::PendingNotification& notificationToDisplay, NotificationConsole& containingConsole) = 0;
  virtual void Cancel() = 0;
};

class PendingNotificationItem : public engine::Component, public IPendingNotificationItem {
  VG_COMPONENT(PendingNotificationItem)
 public:
  void Show(const engine::PendingNotification& notificationToDisplay, NotificationConsole& containingConsole) override {
    pendingNotification = notificationToDisplay;
    console = &containingConsole;
  }
  void Cancel() override {
    if (auto* c = console.get()) c->CancelPendingNotificationItem(pendingNotification);
  }

  engine::PendingNotification pendingNotification;
  engine::Ref<NotificationConsole> console;
};

}  // namespace Extend
