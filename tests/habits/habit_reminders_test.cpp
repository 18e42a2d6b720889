// Habit reminders on the real app: scheduling, cancelling today's once the
// habit is done, the two panels, and renewal on a later day.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "habits/habit_tracker.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"
#include "support/dates.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;
using platform::DateTime;

// The fixture's day, 26 December 2026, is a Saturday; it starts at 09:30.
json Reminder(json days, std::string_view time, std::string_view message = "Stretch") {
  // Only these four keys are written. The 24-hour flag and the records of scheduled notices are
  // left out, so loading has to cope without them.
  return {{"isEnabled", true}, {"daysOfWeek", std::move(days)}, {"time", time}, {"message", message}};
}

// Starts the app from a saved habit list and reaches the tracker through short lookups. The
// lookups search the scene on each call, so they need a launched app and keep no reference from
// one launch to the next.
class HabitRemindersTest : public AppFixture {
 protected:
  // Apart from the habits the save is the same for each test, with the naming, tutorial and week
  // questions marked as done.
  void LaunchWith(json habits) {
    Launch(json{{"announcement", 45},
                {"askedBunnyName", true},
                {"finishedTutorial", true},
                {"askedWeekPreference", true},
                {"habitList", std::move(habits)}}
               .dump());
  }
  // Keeps the order in which the notices are listed. The tests compare the whole vector, so a
  // missing, extra or misplaced notice fails.
  std::vector<DateTime> FireTimes() {
    std::vector<DateTime> times;
    for (const auto& notice : Scheduled()) times.push_back(notice.fireTime);
    return times;
  }
  platform::GameObject& Panel(std::string_view path) { return Scene().Find("Canvas/HabitTracker").Find(path); }
  HabitTracker& Tracker() { return Scene().Find("Canvas/HabitTracker").Get<HabitTracker>(); }
  // The frame after activation lets work that waits for the end of a frame finish before a test
  // reads the panels.
  void OpenTracker() {
    Scene().Find("Canvas/HabitTracker").SetActive(true);
    Frame();
  }
  platform::InputField& Field(std::string_view path) { return Panel(path).Get<platform::InputField>(); }
  platform::Toggle& Switch(std::string_view path) { return Panel(path).Get<platform::Toggle>(); }
  std::string TextOf(std::string_view path) { return Panel(path).Get<platform::Text>().text; }
};

TEST_F(HabitRemindersTest, StartUpSchedulesThisWeekAndNextWithTitleAndText) {
  // "Off" has days but no isEnabled key, and must add no notices: a reminder counts as switched
  // off unless the save says otherwise.
  LaunchWith(json::array({{{"name", "Yoga"}, {"notification", Reminder({"sat", "mon"}, "20:00")}},
                          {{"name", "Off"}, {"notification", {{"daysOfWeek", {"sun"}}}}}}));
  // Each day fires twice, a week apart: Saturday on 26 December and 2 January, Monday on 28
  // December and 4 January. Today's counts because 20:00 is still ahead of the 09:30 start.
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(2026, 12, 26, 20), At(2026, 12, 28, 20), At(2027, 1, 2, 20),
                                                At(2027, 1, 4, 20)}));
  for (const auto& notice : Scheduled()) {
    EXPECT_EQ(notice.title, "Tidewell Reminder!");
    EXPECT_EQ(notice.text, "Yoga - Stretch");
    EXPECT_EQ(notice.channelId, "andnotcha_id");
  }
  // The habit keeps one record for each notice. Its identifier is the notice id as text, which is
  // what later lets the reminder be cancelled.
  const auto& records = Main::state->habitList[0].notification.scheduledNotifications;
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].scheduledDateTime, platform::TickStamp(At(2026, 12, 26, 20)));
  EXPECT_EQ(records[0].identifier, std::to_string(Scheduled()[0].id));
  EXPECT_TRUE(Logged("[Saving all rescheduled habit notifications identifiers data]"));
}

TEST_F(HabitRemindersTest, UnknownAndRepeatedDaysAreSkipped) {
  LaunchWith(json::array({{{"name", "Run"}, {"notification", Reminder({"mon", "Mon", "mon", "xyz"}, "08:00")}}}));
  // The repeated "mon" and the capitalised "Mon" add nothing, so one weekday leaves two notices.
  // The unknown "xyz" does not stop the days around it.
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(2026, 12, 28, 8), At(2027, 1, 4, 8)}));
  EXPECT_TRUE(Logged("Habit Run's reminder day \"xyz\" skipped"));
}

TEST_F(HabitRemindersTest, RestartingReplacesTheRemindersInsteadOfAddingTo) {
  LaunchWith(json::array({{{"name", "Run"}, {"notification", Reminder({"mon"}, "08:00")}}}));
  // This must be a copy, because the relaunch below replaces the scheduled list.
  const auto first = Scheduled();
  AppFixture::Launch();  // the closing app saved the ids it scheduled
  ASSERT_EQ(Scheduled().size(), 2u);
  // Two notices alone could be the old ones left in place. A first id above the last old one shows
  // that they were scheduled anew.
  EXPECT_GT(Scheduled()[0].id, first.back().id);
}

TEST_F(HabitRemindersTest, DoneTodayCancelsTodaysReminderButNotNextWeeks) {
  // The unreadable entry stands before today's key, so the search for today has to go on past it.
  // Both habits would fire today and on 2 January; only the 20:00 notice of "Read" for today is
  // dropped.
  LaunchWith(json::array(
      {{{"name", "Read"},
        {"completeHistory", {"not a day", platform::DayKey(At(2026, 12, 26))}},
        {"notification", Reminder({"sat"}, "20:00")}},
       {{"name", "Walk"}, {"completeHistory", json::array()}, {"notification", Reminder({"sat"}, "21:00")}}}));
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(2026, 12, 26, 21), At(2027, 1, 2, 20),
                                                At(2027, 1, 2, 21)}));
  EXPECT_EQ(Main::state->habitList[0].notification.scheduledNotifications.size(), 2u);  // the records stay
  EXPECT_TRUE(Logged("CancelTodayNotificationsIfCompleted() catched: unreadable completion \"not a day\""));
}

TEST_F(HabitRemindersTest, ClearingCancelsTheReadableIdsAndEmptiesTheList) {
  LaunchWith(json::array({{{"name", "Read"}, {"notification", Reminder({"mon"}, "20:00")}}}));
  HabitItem& habit = Main::state->habitList[0];
  // The bad id goes in front of the two real records. If clearing stopped at the first id it
  // cannot read, both real notices would stay scheduled.
  habit.notification.scheduledNotifications.insert(habit.notification.scheduledNotifications.begin(),
                                                   ScheduledNotification{"0", "x1"});
  HabitTracker::ClearThisHabitsNotifications(habit);
  EXPECT_TRUE(habit.notification.scheduledNotifications.empty());
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_TRUE(Logged("Unreadable notification id \"x1\" skipped"));
}

TEST_F(HabitRemindersTest, AResumeOnALaterDayRenewsTheReminders) {
  LaunchWith(json::array({{{"name", "Read"}, {"notification", Reminder({"sat"}, "20:00")}}}));
  const auto before = Scheduled();
  app->Pause(true);
  app->Pause(false);  // the same day: nothing is renewed
  EXPECT_EQ(Scheduled(), before);
  // By 5 January both notices, for 26 December and 2 January, are past. The next Saturdays are the
  // 9th and the 16th. The clock moves before the pause, so pause and resume share a date and the
  // change must be seen against an earlier day.
  clock.Set(At(2027, 1, 5, 9));
  app->Pause(true);
  app->Pause(false);
  EXPECT_EQ(FireTimes(), (std::vector<DateTime>{At(2027, 1, 9, 20),
                                                At(2027, 1, 16, 20)}));
}

TEST_F(HabitRemindersTest, TheEditPanelShowsTheDefaultAsEightPmAndValidatesInOrder) {
  LaunchWith(json::array({{{"name", "Read"}}}));
  OpenTracker();
  // This static index tells the panel which habit it edits. No row is tapped here, so it has to be
  // set before the panel opens.
  HabitTracker::recentHabitItemIndexTouched = 0;
  Tracker().ToggleNotificationEdit();
  EXPECT_EQ(Field("NotificationEdit/TimeSelection/HoursInputField").Text(), "08");
  EXPECT_EQ(Field("NotificationEdit/TimeSelection/MinutesInputField").Text(), "00");
  EXPECT_EQ(TextOf("NotificationEdit/TimeSelection/AMPM"), "PM");
  EXPECT_FALSE(Switch("NotificationEdit/TimeSelection/24HrToggle").IsOn());
  EXPECT_FALSE(Switch("NotificationEdit/NotificationToggle").IsOn());

  Tracker().ConfirmNotificationEdit();  // switching off still needs a message
  EXPECT_EQ(TextOf("NotificationEdit/Message"), "Please put a custom notification message");
  // Each correction below clears one complaint and brings up the next: first the message, then the
  // days, then the time.
  Field("NotificationEdit/CustomMsgInputField").SetText("Ten pages");
  Tracker().ConfirmNotificationEdit();
  EXPECT_EQ(TextOf("NotificationEdit/Message"), "Pick at least one day");
  Switch("NotificationEdit/DaysOfWeek/selection/sun").SetIsOn(true);
  // The panel is still in its 12-hour form, where 13 is not an hour.
  Field("NotificationEdit/TimeSelection/HoursInputField").SetText("13");
  Tracker().ConfirmNotificationEdit();
  EXPECT_EQ(TextOf("NotificationEdit/Message"), "Not a valid time");
  // A refused confirm leaves the panel open for correction and stores nothing, so the habit still
  // holds a default reminder.
  EXPECT_TRUE(Panel("NotificationEdit").ActiveSelf());
  EXPECT_EQ(Main::state->habitList[0].notification, HabitItemNotification{});
}

TEST_F(HabitRemindersTest, ConfirmingTheEditPanelSchedulesAndSwitchingOffClears) {
  LaunchWith(json::array({{{"name", "Read"}}}));
  OpenTracker();
  HabitTracker::recentHabitItemIndexTouched = 0;
  Tracker().ToggleNotificationEdit();
  Field("NotificationEdit/CustomMsgInputField").SetText("Ten pages");
  Switch("NotificationEdit/NotificationToggle").SetIsOn(true);
  Switch("NotificationEdit/DaysOfWeek/selection/mon").SetIsOn(true);
  Switch("NotificationEdit/DaysOfWeek/selection/sun").SetIsOn(true);
  Field("NotificationEdit/TimeSelection/HoursInputField").SetText("07");
  Field("NotificationEdit/TimeSelection/MinutesInputField").SetText("05");
  Tracker().ToggleAMPMEdit();  // PM to AM
  Tracker().ToggleAMPMEdit();  // and back to PM
  Tracker().ConfirmNotificationEdit();
  EXPECT_FALSE(Panel("NotificationEdit").ActiveSelf());
  const HabitItemNotification& reminder = Main::state->habitList[0].notification;
  // Monday was switched on before Sunday, yet Sunday is stored first: the order comes from the
  // week, not from the taps.
  EXPECT_EQ(reminder.daysOfWeek, (std::vector<std::string>{"sun", "mon"}));
  // 07:05 with PM is stored as 7 + 12 = 19 hours. The stored time is in 24-hour form even though
  // the flag below says the panel shows 12 hours.
  EXPECT_EQ(reminder.time, "19:05:00");
  EXPECT_FALSE(reminder.is24HrFormat);
  // Two days in each of two weeks.
  EXPECT_EQ(Scheduled().size(), 4u);
  EXPECT_EQ(Scheduled()[0].text, "Read - Ten pages");
  EXPECT_TRUE(Logged("[Saving Updated Habit Notification]"));

  Tracker().ToggleNotificationEdit();  // shows what was stored, then switch it off
  // The way back: 19:05 is shown as 07 because the 24-hour flag is off.
  EXPECT_EQ(Field("NotificationEdit/TimeSelection/HoursInputField").Text(), "07");
  EXPECT_TRUE(Switch("NotificationEdit/DaysOfWeek/selection/mon").IsOn());
  Switch("NotificationEdit/NotificationToggle").SetIsOn(false);
  Tracker().ConfirmNotificationEdit();
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_FALSE(Main::state->habitList[0].notification.isEnabled);
  EXPECT_EQ(Main::state->habitList[0].notification.daysOfWeek.size(), 2u);  // the settings stay
}

TEST_F(HabitRemindersTest, OpeningTheAddPanelResetsTheReminderPanelToThePresentTime) {
  struct Case {
    int hour, minute;
    std::string hours, amPm;
  };
  LaunchWith(json::array());
  OpenTracker();
  // The hour after midnight shows as 00 AM, not 12 AM, while noon stays 12 PM. From 13 on, 12 is
  // subtracted, so 13:05 shows as 01.
  for (const Case& c : {Case{0, 30, "00", "AM"}, Case{12, 10, "12", "PM"}, Case{13, 5, "01", "PM"}}) {
    // Leftovers are put in before each opening, so that an opening which failed to reset the panel
    // would show them.
    Field("NotificationNew/CustomMsgInputField").SetText("left over");
    Switch("NotificationNew/DaysOfWeek/selection/wed").SetIsOn(true);
    // The panel takes its time on opening, so the clock has to be set before the toggle.
    clock.Set(At(2026, 12, 27, c.hour, c.minute));
    Tracker().ToggleAddHabit();
    EXPECT_EQ(Field("NotificationNew/TimeSelection/HoursInputField").Text(), c.hours) << c.hour;
    EXPECT_EQ(Field("NotificationNew/TimeSelection/MinutesInputField").Text(), fmt::format("{:02}", c.minute));
    EXPECT_EQ(TextOf("NotificationNew/TimeSelection/AMPM"), c.amPm) << c.hour;
    EXPECT_EQ(Field("NotificationNew/CustomMsgInputField").Text(), "");
    EXPECT_FALSE(Switch("NotificationNew/DaysOfWeek/selection/wed").IsOn());
    // The same call opens and closes. Left open, the panel would be closed by the next round's
    // first toggle instead of being reset.
    Tracker().ToggleAddHabit();  // closed again
  }
}

TEST_F(HabitRemindersTest, TheTwentyFourHourFormDimsAmPm) {
  LaunchWith(json::array({{{"name", "Read"}}}));
  OpenTracker();
  // No tracker method is called here: the switch's own change has to drive the label and both
  // arrows.
  Switch("NotificationNew/TimeSelection/24HrToggle").SetIsOn(true);
  // An alpha of 22 out of 255 leaves the label faint but still visible.
  EXPECT_EQ(Panel("NotificationNew/TimeSelection/AMPM").Get<platform::Text>().color, (platform::Color{102, 71, 61, 22}));
  EXPECT_FALSE(Panel("NotificationNew/TimeSelection/AMPM/Up").Get<platform::Button>().interactable);
  EXPECT_EQ(Panel("NotificationNew/TimeSelection/AMPM/Down").Get<platform::Image>().color,
            (platform::Color{255, 255, 255, 22}));
  Switch("NotificationNew/TimeSelection/24HrToggle").SetIsOn(false);
  EXPECT_EQ(Panel("NotificationNew/TimeSelection/AMPM").Get<platform::Text>().color.a, 255);
  EXPECT_TRUE(Panel("NotificationNew/TimeSelection/AMPM/Up").Get<platform::Button>().interactable);
}

}  // namespace
}  // namespace tidewell::testing
