#pragma once
// The desktop's local notifications: the channels, the schedule and the notifications "on
// display" live in <profile dir>/notifications.json, rewritten after every change (written to a
// temporary file, then renamed). A desktop has no notification tray of the game's own, so a
// notification whose time has passed is delivered by being logged when the game next starts (or
// while it runs). Without a directory everything stays in memory. A file that cannot be read is
// moved aside to notifications.json.corrupt and the schedule starts empty. Main thread.
#include <filesystem>

#include "engine/notify/notification_backend.h"

namespace engine {

class DesktopNotificationBackend final : public NotificationBackend {
 public:
  static constexpr const char* kFileName = "notifications.json";

  explicit DesktopNotificationBackend(std::filesystem::path profileDir);

  void initialize(const std::vector<NotificationChannel>& channels) override;
  int schedule(const GameNotification& notification) override;
  void cancel(int id) override;
  void cancelAll() override;
  void dismissAll() override;
  std::vector<GameNotification> takeDue(LocalTime now) override;
  std::vector<NotificationChannel> channels() const override { return channels_; }
  std::vector<GameNotification> scheduled() const override { return scheduled_; }
  std::vector<GameNotification> displayed() const override { return displayed_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<GameNotification> scheduled_;
  std::vector<GameNotification> displayed_;
  int nextId_ = 1;
};

}  // namespace engine
