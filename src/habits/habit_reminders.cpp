// Habit reminders: the two reminder panels of the habit tracker and the
// scheduling of one-shot reminders for this week and the next.
#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "core/notification_ids.h"
#include "core/palette.h"
#include "core/records.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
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
using platform::ScreenPath;

// Midnight of the day on which RescheduleAllHabitNotifications last got past its scheduling steps.
// Empty until that first happens and again after ResetStatics; RenewHabitNotificationsIfStale
// compares it with today.
std::optional<platform::DateTime> HabitTracker::habitNotificationsScheduledOn_;

namespace {

constexpr std::string_view NEW_PANEL = "NotificationNew";
constexpr std::string_view EDIT_PANEL = "NotificationEdit";
// Opacity out of 255 of the AM/PM part while the 24-hour form is on; DimAMPM uses the full 255
// otherwise.
constexpr std::uint8_t DIMMED = 22;

// The parts of a reminder panel; the new habit's and the edit panel share them.
struct ReminderForm {
  // Members are initialised in declaration order and the later paths are built from the earlier
  // ones, so panel must stay first and amPm must stay above its two arrows.
  explicit ReminderForm(std::string_view name) : panel(habit_tracker_paths::PANEL, name) {}
  ScreenPath panel;
  ScreenPath customMessage{panel, "CustomMsgInputField"};
  ScreenPath days{panel, "DaysOfWeek/selection"};  // a toggle per weekday code
  ScreenPath is24Hour{panel, "TimeSelection/24HrToggle"};
  ScreenPath hours{panel, "TimeSelection/HoursInputField"};
  ScreenPath minutes{panel, "TimeSelection/MinutesInputField"};
  ScreenPath amPm{panel, "TimeSelection/AMPM"};
  ScreenPath amPmUp{amPm, "Up"};
  ScreenPath amPmDown{amPm, "Down"};
  ScreenPath message{panel, "Message"};
};
const ReminderForm NEW_FORM{NEW_PANEL};
const ReminderForm EDIT_FORM{EDIT_PANEL};
// Read for the edit panel only; FetchNotificationNew passes true in its place.
const ScreenPath EDIT_ENABLED{EDIT_FORM.panel, "NotificationToggle"};

// Any name other than NEW_PANEL selects the edit form.
const ReminderForm& FormOf(std::string_view panelName) { return panelName == NEW_PANEL ? NEW_FORM : EDIT_FORM; }

platform::InputField& Field(GameObject& panel, const ScreenPath& path) {
  return panel.Find(path).Get<platform::InputField>();
}
platform::Toggle& ToggleAt(GameObject& panel, const ScreenPath& path) {
  return panel.Find(path).Get<platform::Toggle>();
}
// The weekday code doubles as the name of the toggle's object, so the children of
// "DaysOfWeek/selection" must be named exactly as in WEEKDAY_CODES.
platform::Toggle& DayToggle(GameObject& panel, const ReminderForm& form, std::string_view code) {
  return panel.Find(form.days).Find(code).Get<platform::Toggle>();
}
// This text is the state itself, not a copy of it: ToggleAMPM flips it and ReadReminderPanel
// parses it with the hours and minutes.
platform::Text& AmPm(GameObject& panel, const ReminderForm& form) {
  return panel.Find(form.amPm).Get<platform::Text>();
}
platform::Text& MessageOf(GameObject& panel, const ReminderForm& form) {
  return panel.Find(form.message).Get<platform::Text>();
}

// None both for text that is no tick count and for a count that FromTicks turns down. Cutting to
// midnight lets two moments of one day compare equal, so 08:00 and 21:30 of the same date match.
std::optional<platform::DateTime> DayOfTicks(std::string_view text) {
  const auto ticks = platform::ParseTicks(text);
  const auto moment = ticks ? platform::DateTime::FromTicks(*ticks) : std::nullopt;
  if (!moment) return std::nullopt;
  return moment->Midnight();
}

// Reads a reminder panel; on a failed rule writes its message to the panel
// and the log, and returns none.
std::optional<HabitItemNotification> ReadReminderPanel(GameObject& panel, const ReminderForm& form, bool enabled,
                                                       std::string_view logLabel) {
  platform::Services& services = game::Services();
  const std::string& message = Field(panel, form.customMessage).Text();
  std::vector<std::string> days;
  // Walking the code table rather than the toggles stores the days in the table's order, whatever
  // order they were pressed in.
  for (std::string_view code : habits::WEEKDAY_CODES)
    if (DayToggle(panel, form, code).IsOn()) days.emplace_back(code);
  const bool is24Hour = ToggleAt(panel, form.is24Hour).IsOn();
  // May be empty at this point; it is dereferenced only after the failure check below has returned
  // for that case.
  const auto time = habits::ParsePanelTime(Field(panel, form.hours).Text(), Field(panel, form.minutes).Text(),
                                           AmPm(panel, form).text, is24Hour, services.culture, services.clock.Now());
  // The first failing rule wins: with no message and no day chosen, only the missing message is
  // reported.
  const char* failure = message.empty() ? "Please put a custom notification message"
                        : days.empty()  ? "Pick at least one day"
                        : !time         ? "Not a valid time"
                                        : nullptr;
  if (failure) {
    MessageOf(panel, form).text = failure;
    services.log.Write(fmt::format("{}{}", logLabel, failure));
    return std::nullopt;
  }
  // Only the settings are filled in. The list of scheduled ids stays empty here, which matters to
  // ConfirmNotificationEdit when it copies the result into a stored habit.
  HabitItemNotification reminder;
  reminder.isEnabled = enabled;
  reminder.daysOfWeek = std::move(days);
  // Written in the stored form that ParseStoredTime reads back, independent of the 12-hour or
  // 24-hour form typed into the panel.
  reminder.time = habits::StoredTimeText(*time);
  reminder.is24HrFormat = is24Hour;
  reminder.message = message;
  return reminder;
}

}  // namespace

// --- Panels -------------------------------------------------------------------------------

void HabitTracker::ToggleNotificationNew() {
  GameObject& panel = Object().Find(NEW_FORM.panel);
  panel.SetActive(!panel.ActiveSelf());
  // Opening drops the failure text of an earlier attempt; the fields themselves keep what they
  // held.
  if (panel.ActiveSelf()) MessageOf(panel, NEW_FORM).text.clear();
}

// An empty message, the present time in the 12-hour form and no day chosen.
void HabitTracker::ResetNotificationNew() {
  GameObject& panel = Object().Find(NEW_FORM.panel);
  const platform::DateTime now = game::Services().clock.Now();
  const platform::Culture& culture = game::Services().culture;
  Field(panel, NEW_FORM.customMessage).SetText("");
  // Afternoon hours lose 12 and two digits are kept: 15 shows as 03, while noon stays 12 and gets
  // PM below.
  Field(panel, NEW_FORM.hours).SetText(culture.FormatD2(now.Hour() < 13 ? now.Hour() : now.Hour() - 12));
  Field(panel, NEW_FORM.minutes).SetText(culture.FormatD2(now.Minute()));
  AmPm(panel, NEW_FORM).text = now.Hour() > 11 ? "PM" : "AM";
  // The fields hold the 12-hour form, so the toggle must say so, whatever form the last reminder used.
  ToggleAt(panel, NEW_FORM.is24Hour).SetIsOn(false);
  for (std::string_view code : habits::WEEKDAY_CODES) DayToggle(panel, NEW_FORM, code).SetIsOn(false);
}

std::optional<HabitItemNotification> HabitTracker::FetchNotificationNew() {
  return ReadReminderPanel(Object().Find(NEW_FORM.panel), NEW_FORM, true, "ValidateNotificationNewSelection catched: ");
}

std::optional<HabitItemNotification> HabitTracker::FetchNotificationEdit() {
  GameObject& panel = Object().Find(EDIT_FORM.panel);
  return ReadReminderPanel(panel, EDIT_FORM, ToggleAt(panel, EDIT_ENABLED).IsOn(), "FetchNotificationEdit catched: ");
}

void HabitTracker::ConfirmNotificationNew() {
  game::PlayClickAudio();
  // This read only checks the input and its result is dropped. On a failed rule the panel stays
  // open with the message that ReadReminderPanel wrote.
  if (!FetchNotificationNew()) return;
  AddNewHabit();  // reads both panels again and stores the habit with its reminder
  Object().Find(NEW_FORM.panel).SetActive(false);
}

void HabitTracker::ToggleNotificationEdit() {
  GameObject& panel = Object().Find(EDIT_FORM.panel);
  panel.SetActive(!panel.ActiveSelf());
  // Closing ends here, so the click sound and the prefilling belong to opening only.
  if (!panel.ActiveSelf()) return;
  game::PlayClickAudio();
  // The toggles may still show another habit's days, and the loop further down only switches days
  // on, so all of them must go off first.
  for (std::string_view code : habits::WEEKDAY_CODES) DayToggle(panel, EDIT_FORM, code).SetIsOn(false);
  MessageOf(panel, EDIT_FORM).text.clear();
  // A failure in here is logged and the panel stays open. The fields are filled in the order
  // below, so an unreadable time still leaves the message, the enabled state and the days in
  // place.
  try {
    const HabitItem* habit = FetchRecentHabitDataItem();
    if (!habit) throw std::out_of_range(fmt::format("no habit {}", recentHabitItemIndexTouched));
    const HabitItemNotification& reminder = habit->notification;
    Field(panel, EDIT_FORM.customMessage).SetText(reminder.message);
    ToggleAt(panel, EDIT_ENABLED).SetIsOn(reminder.isEnabled);
    // A stored code that is no weekday is passed over before DayToggle would look for a toggle of
    // that name.
    for (const std::string& code : reminder.daysOfWeek)
      if (habits::WeekdayNumber(code)) DayToggle(panel, EDIT_FORM, code).SetIsOn(true);
    const auto time = habits::ParseStoredTime(reminder.time);
    if (!time) throw std::invalid_argument("unreadable reminder time \"" + reminder.time + "\"");
    const platform::DateTime today = game::Services().clock.Now().Midnight();
    // The formatters take a full date and time, so the stored time is placed on today. For example
    // 21:05 is 75900 seconds after midnight and shows as 21 and 05, or as 09, 05 and PM in the
    // 12-hour form.
    const platform::DateTime at = today.AddSeconds(time->hour * 3600.0 + time->minute * 60.0);
    const platform::Culture& culture = game::Services().culture;
    if (reminder.is24HrFormat) {
      Field(panel, EDIT_FORM.hours).SetText(culture.FormatD2(at.Hour()));
      Field(panel, EDIT_FORM.minutes).SetText(culture.FormatD2(at.Minute()));
      ToggleAt(panel, EDIT_FORM.is24Hour).SetIsOn(true);
    } else {
      Field(panel, EDIT_FORM.hours).SetText(platform::invariant::Format_hh(at));
      Field(panel, EDIT_FORM.minutes).SetText(platform::invariant::Format_mm(at));
      AmPm(panel, EDIT_FORM).text = platform::invariant::Format_tt(at);
      ToggleAt(panel, EDIT_FORM.is24Hour).SetIsOn(false);
    }
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("Prepopulating notification data catched: ") + failure.what());
  }
}

void HabitTracker::ConfirmNotificationEdit() {
  game::PlayClickAudio();
  // Everything is read before the habit is touched, so a failed rule leaves the stored reminder as
  // it was and the panel open.
  const std::optional<HabitItemNotification> edited = FetchNotificationEdit();
  if (!edited) return;
  HabitItem* habit = FetchRecentHabitDataItem();
  if (!habit) {
    game::Services().log.Write(fmt::format("FetchNotificationEdit catched: no habit {}", recentHabitItemIndexTouched));
    return;
  }
  HabitItemNotification& reminder = habit->notification;
  // Copied field by field on purpose of the id list: the stored reminder still holds the ids of
  // its pending notifications, and assigning the whole struct would replace them with the empty
  // list from the panel. Then nothing could cancel the old notifications.
  reminder.isEnabled = edited->isEnabled;
  reminder.daysOfWeek = edited->daysOfWeek;
  reminder.message = edited->message;
  reminder.is24HrFormat = edited->is24HrFormat;
  reminder.time = edited->time;
  if (reminder.isEnabled) {
    // Scheduling knows nothing of completions and may set a fire time for today, so the cancelling
    // call has to follow it.
    ScheduleThisHabitsNotifications(*habit);
    CancelTodaysNotificationsIfCompleted();
  } else {
    ClearThisHabitsNotifications(*habit);
  }
  // Saved after scheduling or clearing, so the stored id list matches what is really pending.
  game::Save("Saving Updated Habit Notification");
  GameObject& panel = Object().Find(EDIT_FORM.panel);
  panel.SetActive(!panel.ActiveSelf());
}

void HabitTracker::ToggleAMPM(std::string_view panelName) {
  const ReminderForm& form = FormOf(panelName);
  platform::Text& amPm = AmPm(Object().Find(form.panel), form);
  // Any text other than "AM", an empty one included, becomes "AM".
  amPm.text = amPm.text == "AM" ? "PM" : "AM";
}

void HabitTracker::ToggleAMPMDraft() { ToggleAMPM(NEW_PANEL); }
void HabitTracker::ToggleAMPMEdit() { ToggleAMPM(EDIT_PANEL); }

// In the 24-hour form the AM/PM part means nothing: it fades and its arrows stop.
void HabitTracker::DimAMPM(std::string_view panelName, bool dimmed) {
  const ReminderForm& form = FormOf(panelName);
  GameObject& amPm = Object().Find(form.panel).Find(form.amPm);
  const std::uint8_t opacity = dimmed ? DIMMED : 255;
  amPm.Get<platform::Text>().color = game::HexToRgb(palette::TEXT).WithAlpha(opacity);
  // The arrows are children of the AM/PM object, so each is looked up below it and gets the same
  // opacity as the text.
  for (const ScreenPath* arrow : {&form.amPmUp, &form.amPmDown}) {
    GameObject& button = amPm.Find(*arrow);
    button.Get<platform::Button>().interactable = !dimmed;
    button.Get<platform::Image>().color = platform::Color{}.WithAlpha(opacity);
  }
}

void HabitTracker::Toggle24HrToggleDraft(bool flag) { DimAMPM(NEW_PANEL, flag); }
void HabitTracker::Toggle24HrToggleEdit(bool flag) { DimAMPM(EDIT_PANEL, flag); }

// --- Scheduling ---------------------------------------------------------------------------

void HabitTracker::ScheduleThisHabitsNotifications(HabitItem& habitItem) {
  // Cancelling the old notifications first keeps a repeated call from doubling them. This method
  // changes the habit's id list without saving it; both callers in this file save afterwards.
  ClearThisHabitsNotifications(habitItem);
  platform::Services& services = game::Services();
  try {
    const std::string text = habits::ReminderText(habitItem);
    std::set<int> scheduledDays;
    for (const std::string& code : habitItem.notification.daysOfWeek) {
      const auto weekday = habits::WeekdayNumber(code);
      // The set's insert reports false for a weekday that is already in it, so a day listed twice
      // is scheduled once and the repeat is logged like an unknown code.
      if (!weekday || !scheduledDays.insert(*weekday).second) {
        services.log.Write(fmt::format("Habit {}'s reminder day \"{}\" skipped", habitItem.name, code));
        continue;
      }
      const auto time = habits::ParseStoredTime(habitItem.notification.time);
      // The time is shared by all days, so an unreadable one ends the whole habit rather than just
      // this day.
      if (!time) throw std::invalid_argument("unreadable time \"" + habitItem.notification.time + "\"");
      for (const platform::DateTime& fireTime : habits::FireTimes(*weekday, *time, services.clock.Now())) {
        const platform::NotificationId id =
            services.notifications.Schedule(NOTIFICATION_CHANNEL_ID, habits::REMINDER_TITLE, text, fireTime);
        // Recorded straight after each scheduling call: if a later one throws, the notifications
        // already placed are still in the list and ClearThisHabitsNotifications can cancel them.
        habitItem.notification.scheduledNotifications.push_back({platform::TickStamp(fireTime), std::to_string(id)});
      }
    }
  } catch (const std::exception& failure) {
    // The exception stops at this habit, which lets RescheduleAllHabitNotifications carry on with
    // the next one.
    services.log.Write(fmt::format("Failed to schedule habit {}'s notifications: {}", habitItem.name, failure.what()));
  }
}

// Every readable id is cancelled and the list always ends empty: an id that
// cannot be cancelled now never will be.
void HabitTracker::ClearThisHabitsNotifications(HabitItem& habitItem) {
  platform::Services& services = game::Services();
  for (const ScheduledNotification& scheduled : habitItem.notification.scheduledNotifications)
    CancelStoredNotification(services.notifications, services.log, scheduled.identifier);
  // The identifiers are needed by the loop above, so the list is emptied only after it.
  habitItem.notification.scheduledNotifications.clear();
}

// Works over the whole saved list, not one habit: for each habit with a completion today, it
// cancels the notifications whose fire time is today. Those of later days stay pending.
void HabitTracker::CancelTodaysNotificationsIfCompleted() {
  platform::Services& services = game::Services();
  const platform::DateTime today = services.clock.Now().Midnight();
  auto isToday = [&](std::string_view ticks, std::string_view what) {
    const auto day = DayOfTicks(ticks);
    if (!day)
      services.log.Write(
          fmt::format("CancelTodayNotificationsIfCompleted() catched: unreadable {} \"{}\"", what, ticks));
    // An empty optional is never equal to a date, so an unreadable stamp is logged and then counts
    // as not today.
    return day == today;
  };
  for (const HabitItem& habit : game::SavedGame().habitList) {
    // The search stops at the first completion of today, so unreadable entries after it are not
    // logged.
    const bool doneToday =
        std::ranges::any_of(habit.completeHistory, [&](std::string_view day) { return isToday(day, "completion"); });
    if (!doneToday) continue;
    // The records stay: the next rescheduling replaces them.
    for (const ScheduledNotification& scheduled : habit.notification.scheduledNotifications)
      if (isToday(scheduled.scheduledDateTime, "fire time"))
        CancelStoredNotification(services.notifications, services.log, scheduled.identifier);
  }
}

void HabitTracker::RescheduleAllHabitNotifications() {
  // Without a loaded save there is no list to walk, and the day marker stays as it was.
  if (!game::SavedGameLoaded()) return;
  platform::Services& services = game::Services();
  try {
    for (HabitItem& habit : game::SavedGame().habitList)
      if (habit.notification.isEnabled) ScheduleThisHabitsNotifications(habit);
    // Runs once after all habits are scheduled, because the fresh fire times may include today for
    // a habit that is already done.
    CancelTodaysNotificationsIfCompleted();
    // Not reached when a step above throws. The marker then keeps its older day, and the next
    // RenewHabitNotificationsIfStale tries again if one was set.
    habitNotificationsScheduledOn_ = services.clock.Now().Midnight();
    game::Save("Saving all rescheduled habit notifications identifiers data");
  } catch (const std::exception& failure) {
    services.log.Write(fmt::format("Rescheduled notifcation catched: {}", failure.what()));
  }
}

void HabitTracker::RenewHabitNotificationsIfStale() {
  // Start-up schedules them itself, after its resume steps.
  if (!habitNotificationsScheduledOn_) return;
  // Fire times reach only through next week, so they need renewing as days pass. The marker is a
  // midnight: a second call on the same day compares equal and does nothing.
  if (*habitNotificationsScheduledOn_ < game::Services().clock.Now().Midnight()) RescheduleAllHabitNotifications();
}

}  // namespace tidewell
