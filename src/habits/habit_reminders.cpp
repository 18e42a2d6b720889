// Habit reminders: the two reminder panels of the habit tracker and the
// scheduling of one-shot reminders for this week and the next.
#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "core/notification_ids.h"
#include "core/palette.h"
#include "core/records.h"
#include "habits/habit_tracker.h"
#include "habits/reminder_schedule.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

std::optional<platform::DateTime> HabitTracker::habitNotificationsScheduledOn_;

namespace {

constexpr std::string_view NEW_PANEL = "NotificationNew";
constexpr std::string_view EDIT_PANEL = "NotificationEdit";
constexpr std::uint8_t DIMMED = 22;

platform::InputField& Field(GameObject& panel, std::string_view path) {
  return panel.Find(path).Get<platform::InputField>();
}
platform::Toggle& ToggleAt(GameObject& panel, std::string_view path) {
  return panel.Find(path).Get<platform::Toggle>();
}
platform::Text& AmPm(GameObject& panel) { return panel.Find("TimeSelection/AMPM").Get<platform::Text>(); }
platform::Text& MessageOf(GameObject& panel) { return panel.Find("Message").Get<platform::Text>(); }

std::optional<platform::DateTime> DayOfTicks(std::string_view text) {
  const auto ticks = platform::ParseTicks(text);
  const auto moment = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
  if (!moment) return std::nullopt;
  return moment->Midnight();
}

// Reads a reminder panel; on a failed rule writes its message to the panel
// and the log, and returns none.
std::optional<HabitItemNotification> ReadReminderPanel(GameObject& panel, bool enabled, std::string_view logLabel) {
  platform::Services& services = Main::Services();
  const std::string& message = Field(panel, "CustomMsgInputField").Text();
  std::vector<std::string> days;
  for (std::string_view code : habits::WEEKDAY_CODES)
    if (ToggleAt(panel, fmt::format("DaysOfWeek/selection/{}", code)).IsOn()) days.emplace_back(code);
  const bool is24Hour = ToggleAt(panel, "TimeSelection/24HrToggle").IsOn();
  const auto time =
      habits::ParsePanelTime(Field(panel, "TimeSelection/HoursInputField").Text(),
                             Field(panel, "TimeSelection/MinutesInputField").Text(), AmPm(panel).text, is24Hour,
                             services.culture, services.clock.Now());
  const char* failure = message.empty() ? "Please put a custom notification message"
                        : days.empty()  ? "Pick at least one day"
                        : !time         ? "Not a valid time"
                                        : nullptr;
  if (failure) {
    MessageOf(panel).text = failure;
    services.log.Write(fmt::format("{}{}", logLabel, failure));
    return std::nullopt;
  }
  HabitItemNotification reminder;
  reminder.isEnabled = enabled;
  reminder.daysOfWeek = std::move(days);
  reminder.time = habits::StoredTimeText(*time);
  reminder.is24HrFormat = is24Hour;
  reminder.message = message;
  return reminder;
}

}  // namespace

// --- Panels -------------------------------------------------------------------------------

void HabitTracker::ToggleNotificationNew() {
  GameObject& panel = Object().Find(NEW_PANEL);
  panel.SetActive(!panel.ActiveSelf());
  if (panel.ActiveSelf()) MessageOf(panel).text.clear();
}

// An empty message, the present time in the 12-hour form and no day chosen.
void HabitTracker::ResetNotificationNew() {
  GameObject& panel = Object().Find(NEW_PANEL);
  const platform::DateTime now = Main::Services().clock.Now();
  const platform::Culture& culture = Main::Services().culture;
  Field(panel, "CustomMsgInputField").SetText("");
  Field(panel, "TimeSelection/HoursInputField").SetText(culture.FormatD2(now.Hour() < 13 ? now.Hour() : now.Hour() - 12));
  Field(panel, "TimeSelection/MinutesInputField").SetText(culture.FormatD2(now.Minute()));
  AmPm(panel).text = now.Hour() > 11 ? "PM" : "AM";
  // The fields hold the 12-hour form, so the toggle must say so, whatever form the last reminder used.
  ToggleAt(panel, "TimeSelection/24HrToggle").SetIsOn(false);
  for (std::string_view code : habits::WEEKDAY_CODES)
    ToggleAt(panel, fmt::format("DaysOfWeek/selection/{}", code)).SetIsOn(false);
}

std::optional<HabitItemNotification> HabitTracker::FetchNotificationNew() {
  return ReadReminderPanel(Object().Find(NEW_PANEL), true, "ValidateNotificationNewSelection catched: ");
}

std::optional<HabitItemNotification> HabitTracker::FetchNotificationEdit() {
  GameObject& panel = Object().Find(EDIT_PANEL);
  return ReadReminderPanel(panel, ToggleAt(panel, "NotificationToggle").IsOn(), "FetchNotificationEdit catched: ");
}

void HabitTracker::ConfirmNotificationNew() {
  Main::PlayClickAudio();
  if (!FetchNotificationNew()) return;
  AddNewHabit();  // reads both panels again and stores the habit with its reminder
  Object().Find(NEW_PANEL).SetActive(false);
}

void HabitTracker::ToggleNotificationEdit() {
  GameObject& panel = Object().Find(EDIT_PANEL);
  panel.SetActive(!panel.ActiveSelf());
  if (!panel.ActiveSelf()) return;
  Main::PlayClickAudio();
  for (std::string_view code : habits::WEEKDAY_CODES)
    ToggleAt(panel, fmt::format("DaysOfWeek/selection/{}", code)).SetIsOn(false);
  MessageOf(panel).text.clear();
  try {
    const HabitItem* habit = FetchRecentHabitDataItem();
    if (!habit) throw std::out_of_range(fmt::format("no habit {}", recentHabitItemIndexTouched));
    const HabitItemNotification& reminder = habit->notification;
    Field(panel, "CustomMsgInputField").SetText(reminder.message);
    ToggleAt(panel, "NotificationToggle").SetIsOn(reminder.isEnabled);
    for (const std::string& code : reminder.daysOfWeek)
      if (habits::WeekdayNumber(code)) ToggleAt(panel, fmt::format("DaysOfWeek/selection/{}", code)).SetIsOn(true);
    const auto time = habits::ParseStoredTime(reminder.time);
    if (!time) throw std::invalid_argument("unreadable reminder time \"" + reminder.time + "\"");
    const platform::DateTime today = Main::Services().clock.Now().Midnight();
    const platform::DateTime at = today.AddSeconds(time->hour * 3600.0 + time->minute * 60.0);
    const platform::Culture& culture = Main::Services().culture;
    if (reminder.is24HrFormat) {
      Field(panel, "TimeSelection/HoursInputField").SetText(culture.FormatD2(at.Hour()));
      Field(panel, "TimeSelection/MinutesInputField").SetText(culture.FormatD2(at.Minute()));
      ToggleAt(panel, "TimeSelection/24HrToggle").SetIsOn(true);
    } else {
      Field(panel, "TimeSelection/HoursInputField").SetText(platform::invariant::Format_hh(at));
      Field(panel, "TimeSelection/MinutesInputField").SetText(platform::invariant::Format_mm(at));
      AmPm(panel).text = platform::invariant::Format_tt(at);
      ToggleAt(panel, "TimeSelection/24HrToggle").SetIsOn(false);
    }
  } catch (const std::exception& failure) {
    Main::Services().log.Write(std::string("Prepopulating notification data catched: ") + failure.what());
  }
}

void HabitTracker::ConfirmNotificationEdit() {
  Main::PlayClickAudio();
  const std::optional<HabitItemNotification> edited = FetchNotificationEdit();
  if (!edited) return;
  HabitItem* habit = FetchRecentHabitDataItem();
  if (!habit) {
    Main::Services().log.Write(fmt::format("FetchNotificationEdit catched: no habit {}", recentHabitItemIndexTouched));
    return;
  }
  HabitItemNotification& reminder = habit->notification;
  reminder.isEnabled = edited->isEnabled;
  reminder.daysOfWeek = edited->daysOfWeek;
  reminder.message = edited->message;
  reminder.is24HrFormat = edited->is24HrFormat;
  reminder.time = edited->time;
  if (reminder.isEnabled) {
    ScheduleThisHabitsNotifications(*habit);
    CancelTodaysNotificationsIfCompleted();
  } else {
    ClearThisHabitsNotifications(*habit);
  }
  Main::Save("Saving Updated Habit Notification");
  GameObject& panel = Object().Find(EDIT_PANEL);
  panel.SetActive(!panel.ActiveSelf());
}

void HabitTracker::ToggleAMPM(std::string_view panelName) {
  platform::Text& amPm = AmPm(Object().Find(panelName));
  amPm.text = amPm.text == "AM" ? "PM" : "AM";
}

void HabitTracker::ToggleAMPMDraft() { ToggleAMPM(NEW_PANEL); }
void HabitTracker::ToggleAMPMEdit() { ToggleAMPM(EDIT_PANEL); }

// In the 24-hour form the AM/PM part means nothing: it fades and its arrows stop.
void HabitTracker::DimAMPM(std::string_view panelName, bool dimmed) {
  GameObject& amPm = Object().Find(panelName).Find("TimeSelection/AMPM");
  const std::uint8_t opacity = dimmed ? DIMMED : 255;
  amPm.Get<platform::Text>().color = Main::HexToRgb(palette::TEXT).WithAlpha(opacity);
  for (std::string_view arrow : {"Up", "Down"}) {
    GameObject& button = amPm.Find(arrow);
    button.Get<platform::Button>().interactable = !dimmed;
    button.Get<platform::Image>().color = platform::Color{}.WithAlpha(opacity);
  }
}

void HabitTracker::Toggle24HrToggleDraft(bool flag) { DimAMPM(NEW_PANEL, flag); }
void HabitTracker::Toggle24HrToggleEdit(bool flag) { DimAMPM(EDIT_PANEL, flag); }

// --- Scheduling ---------------------------------------------------------------------------

void HabitTracker::ScheduleThisHabitsNotifications(HabitItem& habitItem) {
  ClearThisHabitsNotifications(habitItem);
  platform::Services& services = Main::Services();
  try {
    const std::string text = habits::ReminderText(habitItem);
    std::set<int> scheduledDays;
    for (const std::string& code : habitItem.notification.daysOfWeek) {
      const auto weekday = habits::WeekdayNumber(code);
      if (!weekday || !scheduledDays.insert(*weekday).second) {
        services.log.Write(fmt::format("Habit {}'s reminder day \"{}\" skipped", habitItem.name, code));
        continue;
      }
      const auto time = habits::ParseStoredTime(habitItem.notification.time);
      if (!time) throw std::invalid_argument("unreadable time \"" + habitItem.notification.time + "\"");
      for (const platform::DateTime& fireTime : habits::FireTimes(*weekday, *time, services.clock.Now())) {
        const platform::NotificationId id =
            services.notifications.Schedule(Main::NOTIFICATION_CHANNEL_ID, habits::REMINDER_TITLE, text, fireTime);
        habitItem.notification.scheduledNotifications.push_back({platform::TickStamp(fireTime), std::to_string(id)});
      }
    }
  } catch (const std::exception& failure) {
    services.log.Write(fmt::format("Failed to schedule habit {}'s notifications: {}", habitItem.name, failure.what()));
  }
}

// Every readable id is cancelled and the list always ends empty: an id that
// cannot be cancelled now never will be.
void HabitTracker::ClearThisHabitsNotifications(HabitItem& habitItem) {
  platform::Services& services = Main::Services();
  for (const ScheduledNotification& scheduled : habitItem.notification.scheduledNotifications)
    CancelStoredNotification(services.notifications, services.log, scheduled.identifier);
  habitItem.notification.scheduledNotifications.clear();
}

void HabitTracker::CancelTodaysNotificationsIfCompleted() {
  platform::Services& services = Main::Services();
  const platform::DateTime today = services.clock.Now().Midnight();
  auto isToday = [&](std::string_view ticks, std::string_view what) {
    const auto day = DayOfTicks(ticks);
    if (!day) services.log.Write(fmt::format("CancelTodayNotificationsIfCompleted() catched: unreadable {} \"{}\"", what, ticks));
    return day == today;
  };
  for (const HabitItem& habit : Main::state->habitList) {
    const bool doneToday = std::ranges::any_of(habit.completeHistory,
                                               [&](const std::string& day) { return isToday(day, "completion"); });
    if (!doneToday) continue;
    // The records stay: the next rescheduling replaces them.
    for (const ScheduledNotification& scheduled : habit.notification.scheduledNotifications)
      if (isToday(scheduled.scheduledDateTime, "fire time"))
        CancelStoredNotification(services.notifications, services.log, scheduled.identifier);
  }
}

void HabitTracker::RescheduleAllHabitNotifications() {
  if (!Main::state) return;
  platform::Services& services = Main::Services();
  try {
    for (HabitItem& habit : Main::state->habitList)
      if (habit.notification.isEnabled) ScheduleThisHabitsNotifications(habit);
    CancelTodaysNotificationsIfCompleted();
    habitNotificationsScheduledOn_ = services.clock.Now().Midnight();
    Main::Save("Saving all rescheduled habit notifications identifiers data");
  } catch (const std::exception& failure) {
    services.log.Write(fmt::format("Rescheduled notifcation catched: {}", failure.what()));
  }
}

void HabitTracker::RenewHabitNotificationsIfStale() {
  // Start-up schedules them itself, after its resume steps.
  if (!habitNotificationsScheduledOn_) return;
  if (*habitNotificationsScheduledOn_ < Main::Services().clock.Now().Midnight()) RescheduleAllHabitNotifications();
}

}  // namespace tidewell
