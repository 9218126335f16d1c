#pragma once
// A notification channel: how the notifications posted to it are presented.
#include <string>
#include <vector>

namespace engine {

enum class NotificationStyle { Default, Popup };
enum class LockScreenVisibility { Public, Private, Secret };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = true;
  bool vibrates = true;
  NotificationStyle style = NotificationStyle::Default;
  LockScreenVisibility lockScreen = LockScreenVisibility::Private;
  bool lights = false;
  bool highPriority = false;
  std::vector<int> vibrationPattern;  // milliseconds; empty: the platform's own
  bool operator==(const NotificationChannel&) const = default;
};

}  // namespace engine
