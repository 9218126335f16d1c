// The desktop local-notification service: a schedule kept in the profile directory across runs,
// notifications whose time passed reported as delivered at start or as they fall due.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/notify/desktop_notification_backend.h"
#include "engine/notify/notification_hub.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace std::chrono;

namespace {

// Builds the reading directly as local time, with no zone conversion, so at(11, 20, 15) is 20:15
// on 11 March 2025 wherever the test runs.
LocalTime at(int d, int h, int m = 0) { return LocalTime{sys_days{2025y / March / d}.time_since_epoch()} + hours(h) + minutes(m); }

// The id and badge number stay unset: the backend hands out the id when it schedules. The group's
// spelling matters, because an expected log line further down repeats it letter for letter.
GameNotification reminder(const char* title, LocalTime when) {
  GameNotification n;
  n.title = title;
  n.body = "come back";
  n.group = "notification_chanel0";
  n.deliveryTime = when;
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  return n;
}

TEST(LocalTimeTest, FormatsAndParses) {
  EXPECT_EQ(formatLocalTime(at(11, 20, 15) + seconds(42)), "2025-03-11T20:15:42");
  EXPECT_EQ(parseLocalTime("2025-03-11T20:15:42"), at(11, 20, 15) + seconds(42));
  // Each string breaks one rule: nothing at all, a space instead of the T, a day February lacks,
  // hour 24, and a trailing zone letter.
  for (const char* bad : {"", "2025-03-11 20:15:42", "2025-02-30T10:00:00", "2025-03-11T24:00:00", "2025-03-11T20:15:42Z"})
    EXPECT_FALSE(parseLocalTime(bad)) << bad;
}

// One backend writes inside the inner scope and a second one reads the same directory, so whatever
// the second knows came from the file.
TEST(DesktopNotificationBackendTest, TheScheduleSurvivesARestart) {
  testing_support::TempDir dir;
  NotificationChannel channel;
  channel.id = "notification_chanel0";
  channel.name = "Notification Channel 0";
  channel.description = "Come back to me please! 0";
  channel.style = NotificationStyle::Popup;
  channel.lockScreen = LockScreenVisibility::Public;
  channel.vibrationPattern = {100, 50};
  std::vector<NotificationChannel> channels = {channel};
  // Declared outside the scope so the id can still be compared after the first backend is gone.
  int late = 0;
  {
    DesktopNotificationBackend b(dir.path());
    b.initialize(channels);
    b.schedule(reminder("one", at(11, 9)));
    late = b.schedule(reminder("two", at(12, 9)));
    auto badge = reminder("three", at(13, 9));
    badge.badgeNumber = 3;
    b.schedule(badge);
    b.cancel(late);
  }
  DesktopNotificationBackend b(dir.path());
  EXPECT_EQ(b.channels(), channels);
  ASSERT_EQ(b.scheduled().size(), 2u);
  EXPECT_EQ(b.scheduled()[0].title, "one");
  EXPECT_EQ(b.scheduled()[1].badgeNumber, 3);
  // The id in late belonged to the cancelled entry, so the reloaded list no longer holds it; the
  // new id must still be higher.
  EXPECT_GT(b.schedule(reminder("four", at(14, 9))), late) << "ids are not reused";

  // The limit is inclusive: "three" is due at exactly this time and is taken. "four", a day later,
  // is the one left in the schedule, and the two taken move to the displayed list.
  auto due = b.takeDue(at(13, 9));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].title, "one");
  EXPECT_EQ(due[1].title, "three");
  EXPECT_EQ(b.scheduled().size(), 1u);
  EXPECT_EQ(b.displayed().size(), 2u);
  b.dismissAll();
  EXPECT_TRUE(b.displayed().empty());
  b.cancelAll();
  // A further backend opens the directory while b is still alive, so cancelAll must have updated
  // the file itself and not left that to the destructor.
  EXPECT_TRUE(DesktopNotificationBackend(dir.path()).scheduled().empty());
}

TEST(DesktopNotificationBackendTest, AnUnreadableFileIsMovedAsideAndTheScheduleStartsEmpty) {
  std::vector<std::string> warnings;
  log::setSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Warning) warnings.emplace_back(t);
  });
  // Every entry field except the id and the closing brace. In the case built from it the id is
  // therefore the only thing to reject: 2147483647 is the largest signed 32-bit value, so the next
  // id would not fit.
  const char* sched = R"("title": "t", "body": "b", "group": "g", "deliveryTime": "2025-03-11T09:00:00", "smallIcon": "s", "largeIcon": "l")";
  const std::vector<std::string> bads = {
      "{ not json", R"({"scheduled": [{"title": "x"}]})", R"({"scheduled": {}})", "[]",
      // Numbers out of range, and an id whose successor overflowed.
      R"({"nextId": 1e30})", std::string(R"({"scheduled": [{"id": 2147483647, )") + sched + "}]}",
      R"({"nextId": 4294967296})"};
  for (const std::string& bad : bads) {
    testing_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // backend opens the file.
    std::ofstream(dir.path() / "notifications.json") << bad;
    DesktopNotificationBackend b(dir.path());
    EXPECT_EQ(b.scheduled().size(), 0u) << bad;
    EXPECT_TRUE(b.scheduled().empty()) << bad;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.corrupt")) << bad;
    // After the move the backend must be usable again: this writes a new file, which the next line
    // reads back with a separate backend.
    b.schedule(reminder("fresh", at(11, 9)));
    EXPECT_EQ(DesktopNotificationBackend(dir.path()).scheduled().size(), 1u);
  }
  // The sink refers to the local warnings vector, so it has to go before the vector does. The
  // count below expects one warning per bad file and none from reopening the good one.
  log::setSink(nullptr);
  EXPECT_EQ(warnings.size(), bads.size());
}

TEST(DesktopNotificationBackendTest, WithoutADirectoryNothingIsWritten) {
  DesktopNotificationBackend b({});
  EXPECT_TRUE(b.file().empty());
  b.schedule(reminder("one", at(11, 9)));
  EXPECT_EQ(b.scheduled().size(), 1u);
}

class NotificationHubTest : public testing_support::EngineTest {
 protected:
  // The clock and the backend factory are in place before a test spawns its hub, so the hub sees
  // the fixed time and the temporary directory.
  void SetUp() override {
    EngineTest::SetUp();
    clock_ = std::make_shared<FixedClock>(sys_days{2025y / March / 10} + 20h, hours(1));  // 21:00 local
    eng().setClock(clock_);
    NotificationHub::chooseBackend([this] { return std::make_unique<DesktopNotificationBackend>(dir_.path()); });
    log::setSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
  }
  // The sink and the factory both capture this fixture, so they are cleared before it is
  // destroyed.
  void TearDown() override {
    log::setSink(nullptr);
    NotificationHub::chooseBackend(nullptr);
    EngineTest::TearDown();
  }
  // Spawns a new object on each call, so a test calls it once and keeps the reference.
  NotificationHub& hub() {
    auto go = spawn(R"({"name": "Notifications", "components": [{"type": "NotificationHub"}]})");
    return *go->getComponent<NotificationHub>();
  }
  testing_support::TempDir dir_;
  std::shared_ptr<FixedClock> clock_;
  std::vector<std::string> lines_;
};

TEST_F(NotificationHubTest, ReportsAtStartWhatFellDueWhileTheGameWasClosed) {
  {
    DesktopNotificationBackend earlier(dir_.path());
    earlier.schedule(reminder("yesterday", at(9, 21)));
    earlier.schedule(reminder("an hour ago", at(10, 20)));
    earlier.schedule(reminder("tomorrow", at(11, 21)));
  }
  auto& h = hub();
  std::vector<std::string> delivered;
  // Subscribed before initialize, because the overdue notifications are reported during that call.
  h.notificationDelivered.subscribe([&](const PendingNotification& p) { delivered.push_back(p.notification.title); });
  EXPECT_FALSE(h.initialized());
  // Before initialize, creating and scheduling both return an empty result.
  EXPECT_FALSE(h.createNotification());
  EXPECT_FALSE(h.scheduleNotification(reminder("x", at(12, 0))));
  h.initialize({});
  EXPECT_EQ(delivered, (std::vector<std::string>{"yesterday", "an hour ago"}));
  EXPECT_NE(std::find(lines_.begin(), lines_.end(),
                      "notification delivered: \"yesterday\" on notification_chanel0 (due 2025-03-09T21:00:00)"),
            lines_.end());
  ASSERT_EQ(h.pendingNotifications().size(), 1u);
  EXPECT_EQ(h.pendingNotifications()[0]->notification.title, "tomorrow");
  EXPECT_EQ(h.backend()->displayed().size(), 2u);

  // While the game runs, at the frame the time comes.
  clock_->advance(hours(23) + minutes(59));
  // The clock now reads 20:59 on 11 March, one minute short of "tomorrow", so the frame delivers
  // nothing.
  frames(1);
  EXPECT_EQ(delivered.size(), 2u);
  clock_->advance(minutes(1));
  // At exactly 21:00 the entry counts as due, and running a frame is what delivers it.
  frames(1);
  EXPECT_EQ(delivered.back(), "tomorrow");
  EXPECT_TRUE(h.pendingNotifications().empty());
}

TEST_F(NotificationHubTest, ScheduleCancelAndDismiss) {
  auto& h = hub();
  NotificationChannel c0;
  c0.id = "c0";
  h.initialize({c0});
  auto blank = h.createNotification();
  ASSERT_TRUE(blank);
  // A created notification has no id; only scheduling gives it one.
  EXPECT_FALSE(blank->id);
  auto a = h.scheduleNotification(reminder("a", at(11, 9)));
  auto b = h.scheduleNotification(reminder("b", at(12, 9)));
  // Fatal on failure, since the lines below dereference these values.
  ASSERT_TRUE(a && b && a->notification.id && b->notification.id);
  EXPECT_NE(*a->notification.id, *b->notification.id);
  h.cancelNotification(*a->notification.id);
  ASSERT_EQ(h.backend()->scheduled().size(), 1u);
  EXPECT_EQ(h.backend()->scheduled()[0].title, "b");
  h.cancelAllNotifications();
  EXPECT_TRUE(h.backend()->scheduled().empty());
  EXPECT_TRUE(h.pendingNotifications().empty());
  // Both entries were due after the fixture's 10 March clock, so nothing was ever displayed and
  // this covers dismissing an empty list.
  h.dismissAllNotifications();
  EXPECT_TRUE(h.backend()->displayed().empty());
}

}  // namespace
