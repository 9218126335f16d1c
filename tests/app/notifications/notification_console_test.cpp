// The sixty daily reminders, planned on a fixed clock at start and again on every return of focus.
#include <gtest/gtest.h>

#include "app/notifications/notification_console.h"
#include "engine/core/clock.h"
#include "engine/notify/desktop_notification_backend.h"
#include "engine/notify/notification_hub.h"
#include "tests/app/profile_fixture.h"

using namespace std::chrono;
using engine::LocalTime;

namespace {

class NotificationConsoleTest : public app_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Has to be in place before a test spawns a hub. The backend keeps its data in the profile
    // directory, which is how a plan outlasts a restart.
    engine::NotificationHub::chooseBackend(
        [this] { return std::make_unique<engine::DesktopNotificationBackend>(dir_.path()); });
    // 10 March 2025, 20:15:42.7 local time (UTC+1).
    clock_ = std::make_shared<engine::FixedClock>(sys_days{2025y / March / 10} + 19h + 15min + 42s + 700ms, hours(1));
    eng().setClock(clock_);
  }
  void TearDown() override {
    // The factory captures this fixture and is held statically, so leaving it would hand the next
    // hub a pointer to a destroyed object.
    engine::NotificationHub::chooseBackend(nullptr);
    ProfileTest::TearDown();
  }
  // The extra fields follow the manager field directly, so they have to begin with a comma. The
  // single frame afterwards lets the console start and make its plan.
  Extend::NotificationConsole& console(const std::string& extra = "") {
    auto go = spawn(R"({"name": "Reminders", "components": [
        {"type": "NotificationHub", "id": "hub"},
        {"type": "NotificationConsole", "title": "Velgard", "message": "Come back!", "manager": {"ref": "hub"})" +
                    extra + "}]}");
    frames(1);
    return *go->getComponent<Extend::NotificationConsole>();
  }
  // Builds a local time straight from the calendar date with no offset applied, to match the
  // delivery times, which are local too.
  static LocalTime local(int month, int d, int h, int m, int s) {
    return LocalTime{sys_days{2025y / month / d}.time_since_epoch()} + hours(h) + minutes(m) + seconds(s);
  }
  std::shared_ptr<engine::FixedClock> clock_;
};

TEST_F(NotificationConsoleTest, StartPlansSixtyDailyRemindersAtTheTimeOfDay) {
  auto& c = console();
  auto scheduled = c.manager->backend()->scheduled();
  ASSERT_EQ(scheduled.size(), 60u);
  // The first reminder comes a day after the start, not on the same day, and the 0.7 s of the
  // clock is dropped.
  EXPECT_EQ(scheduled[0].deliveryTime, local(3, 11, 20, 15, 42));
  EXPECT_EQ(scheduled[1].deliveryTime, local(3, 12, 20, 15, 42));
  // Sixty days on from 10 March: 21 to the end of March, 30 in April and 9 in May.
  EXPECT_EQ(scheduled[59].deliveryTime, local(5, 9, 20, 15, 42));
  for (int k = 0; k < 60; ++k) {
    const auto& n = scheduled[static_cast<std::size_t>(k)];
    // Each reminder goes to a channel of its own, numbered like the reminder.
    EXPECT_EQ(n.group, "notification_chanel" + std::to_string(k));
    EXPECT_EQ(n.title, "Velgard");
    EXPECT_EQ(n.body, "Come back!");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_FALSE(n.badgeNumber);
    EXPECT_EQ(c._dateTimes[static_cast<std::size_t>(k)], n.deliveryTime);
  }
  auto channels = c.manager->backend()->channels();
  ASSERT_EQ(channels.size(), 60u);
  EXPECT_EQ(channels[7].id, "notification_chanel7");
  EXPECT_EQ(channels[7].name, "Notification Channel 7");
  EXPECT_EQ(channels[7].description, "Come back to me please! 7");
  EXPECT_TRUE(channels[7].showsBadge && channels[7].vibrates && !channels[7].lights && !channels[7].highPriority);
  EXPECT_EQ(channels[7].style, engine::NotificationStyle::Popup);
  EXPECT_EQ(channels[7].lockScreen, engine::LockScreenVisibility::Public);
}

TEST_F(NotificationConsoleTest, ReturningFocusReplansFromThatMomentLosingItChangesNothing) {
  auto& c = console();
  clock_->advance(hours(1));
  eng().sendFocus(false);
  // Read while the clock already shows 21:15:42, so a plan made anew on losing focus would show up
  // as a later time.
  EXPECT_EQ(c.manager->backend()->scheduled()[0].deliveryTime, local(3, 11, 20, 15, 42));
  eng().sendFocus(true);
  auto scheduled = c.manager->backend()->scheduled();
  // Without clearing first, the second plan would add to the first and leave 120 entries.
  ASSERT_EQ(scheduled.size(), 60u) << "the old plan is thrown away first";
  EXPECT_EQ(scheduled[0].deliveryTime, local(3, 11, 21, 15, 42));
  EXPECT_EQ(scheduled[59].deliveryTime, local(5, 9, 21, 15, 42));
  EXPECT_TRUE(c.manager->backend()->displayed().empty());
}

TEST_F(NotificationConsoleTest, TheNextStartDeliversWhatFellDueAndPlansAgain) {
  console();
  restart();  // the same profile directory, two and a half days later
  clock_->advance(days(2) + hours(12));
  // The restart brings a new engine, which needs the fixed clock again before the console starts
  // and reads the time.
  eng().setClock(clock_);
  auto& c = console();
  EXPECT_EQ(c.manager->backend()->scheduled().size(), 60u);
  EXPECT_TRUE(c.manager->backend()->displayed().empty()) << "dismissed when planning";
  // Sixty hours after the start it is 13 March, 08:15:42. The reminders of 11 and 12 March have
  // fallen due, and the third, at 20:15:42 that evening, has not. The log is the evidence, since
  // planning clears what was displayed.
  EXPECT_EQ(logged(engine::LogLevel::Info, "notification delivered: \"Velgard\" on notification_chanel0"), 1);
  EXPECT_EQ(logged(engine::LogLevel::Info, "notification delivered: \"Velgard\" on notification_chanel1"), 1);
  EXPECT_EQ(logged(engine::LogLevel::Info, "notification delivered: \"Velgard\" on notification_chanel2"), 0);
}

TEST_F(NotificationConsoleTest, DebugPlansMinutesApart) {
  auto& c = console(R"(, "isDebug": true, "minute": 2)");
  auto scheduled = c.manager->backend()->scheduled();
  ASSERT_EQ(scheduled.size(), 60u);
  EXPECT_TRUE(c.IsDebug());
  EXPECT_FALSE(c.IsNotDebug());
  // Reminder k comes 2 * (k + 1) minutes after the start: the first at 20:17:42 and the last,
  // after 120 minutes, at 22:15:42.
  for (int k = 0; k < 60; ++k)
    EXPECT_EQ(scheduled[static_cast<std::size_t>(k)].deliveryTime, local(3, 10, 20, 15, 42) + minutes(2 * (k + 1))) << k;
}

TEST_F(NotificationConsoleTest, SendAndCancelSingleNotifications) {
  auto& c = console();
  // 1 June lies after the last planned reminder on 9 May, so this one stands at the back of the
  // list both by time and by order of adding.
  int id = c.SendNotification("t", "b", local(6, 1, 9, 0, 0), 5, true, "", "s", "l");
  // An id of 0 means that nothing was scheduled, and there would be nothing to cancel below.
  ASSERT_GT(id, 0);
  auto scheduled = c.manager->backend()->scheduled();
  EXPECT_EQ(scheduled.back().group, "notification_chanel") << "an empty channel uses the plain prefix";
  EXPECT_EQ(scheduled.back().badgeNumber, 5);
  EXPECT_TRUE(c.manager->pendingNotifications().back()->reschedule);
  c.CancelPendingNotificationItem(id);
  // Only the single notification is gone; the sixty planned ones stay.
  EXPECT_EQ(c.manager->backend()->scheduled().size(), 60u);
}

TEST_F(NotificationConsoleTest, WithoutAManagerNothingIsPlanned) {
  auto go = spawn(R"({"name": "Reminders", "components": [{"type": "NotificationConsole"}]})");
  frames(1);
  auto* c = go->getComponent<Extend::NotificationConsole>();
  // The console switches itself off and logs the reason once, instead of failing later when it
  // needs the manager.
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(logged(engine::LogLevel::Error, "has no notification manager"), 1);
  EXPECT_EQ(c->SendNotification("t", "b", local(6, 1, 9, 0, 0)), 0);
  // There is nothing to compare afterwards: the check is that a return of focus without a manager
  // gets through without a crash.
  eng().sendFocus(true);
}

}  // namespace
