#pragma once
// One local notification: what it shows, on which channel (its group) and when. Times are local
// wall-clock times, as the player reads them.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

using LocalTime = std::chrono::local_seconds;

struct GameNotification {
  std::optional<int> id;  // given when scheduled
  std::string title;
  std::string body;
  std::string group;      // the channel id
  LocalTime deliveryTime{};
  std::string smallIcon;
  std::string largeIcon;
  std::optional<int> badgeNumber;
  bool operator==(const GameNotification&) const = default;
};

// A scheduled notification as the service hands it back.
struct PendingNotification {
  GameNotification notification;
  // Whether it is to be scheduled again when the app goes to the background.
  bool reschedule = false;
};

// "2025-03-11T20:15:42"; parse gives nothing for other text.
std::string formatLocalTime(LocalTime t);
std::optional<LocalTime> parseLocalTime(const std::string& text);
// The clock's current local time, to the second.
LocalTime localNow(const class WallClock& clock);

}  // namespace engine
