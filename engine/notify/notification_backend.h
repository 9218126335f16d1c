#pragma once
// What the notification hub needs of the platform's local-notification facility: channels,
// scheduled notifications, the ones on display, and which are due. Chosen once at start-up
// (NotificationHub::chooseBackend); the desktop one keeps everything in a file.
#include <vector>

#include "engine/notify/game_notification.h"
#include "engine/notify/notification_channel.h"

namespace engine {

class NotificationBackend {
 public:
  virtual ~NotificationBackend() = default;
  virtual void initialize(const std::vector<NotificationChannel>& channels) = 0;
  // Gives the notification an id and keeps it until it is due or cancelled.
  virtual int schedule(const GameNotification& notification) = 0;
  virtual void cancel(int id) = 0;
  virtual void cancelAll() = 0;
  // Clears the notifications on display.
  virtual void dismissAll() = 0;
  // Removes and returns the scheduled notifications due at `now`, earliest first; they are then
  // on display.
  virtual std::vector<GameNotification> takeDue(LocalTime now) = 0;
  virtual std::vector<NotificationChannel> channels() const = 0;
  virtual std::vector<GameNotification> scheduled() const = 0;
  virtual std::vector<GameNotification> displayed() const = 0;
};

}  // namespace engine
