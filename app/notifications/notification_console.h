#pragma once
// Extend.NotificationConsole: keeps sixty daily come-back reminders planned. At its first frame it
// makes the sixty channels, initialises the notification service and plans one reminder a day for
// the next sixty days at the current time of day; each time the game regains focus it throws the
// old plan away and plans again from that moment. Times come from the engine's clock.
//
//   {"type": "NotificationConsole", "title": "Velgard", "message": "Your hero is waiting!",
//    "manager": {"ref": "notifications"}}
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/notify/game_notification.h"
#include "engine/notify/notification_hub.h"

namespace Extend {

class NotificationConsole : public engine::Component {
  VG_COMPONENT(NotificationConsole)
 public:
  static constexpr std::string_view CHANNEL_ID = "notification_chanel";
  static constexpr int COUNT_RELAY = 60;

  std::string title;
  std::string message;
  engine::Ref<engine::NotificationHub> manager;
  std::array<engine::LocalTime, COUNT_RELAY> _dateTimes{};
  bool isDebug = false;
  int day = 1;
  int minute = 1;

  bool IsDebug() const { return isDebug; }
  bool IsNotDebug() const { return !isDebug; }

  void visit(engine::FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onApplicationFocus(bool focused) override;

  // Schedules one notification; 0 when the service gives none, -1 when it gives no id.
  int SendNotification(std::string_view title, std::string_view body, engine::LocalTime deliveryTime,
                       std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                       std::string_view channelId = {}, std::string_view smallIcon = {}, std::string_view largeIcon = {});
  void CancelPendingNotificationItem(const engine::PendingNotification& item);
  void CancelPendingNotificationItem(int id);
  // Plans the sixty reminders from now.
  void UpdateDeliveryTime();

  static std::string ChannelId(int k);

 private:
  void replan();
  engine::EventToken delivered_ = 0, expired_ = 0;
};

}  // namespace Extend
