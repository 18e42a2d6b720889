/*
 * Lets the player set the time of the check-in reminder and keeps the scheduled notifications in
 * step with it. Opening the editor fills it from the saved game; confirming parses the fields,
 * stores the time as a tick stamp, schedules the reminders and saves. The functions are joined by
 * the saved game, which holds the switch, the time, the hour format and the list of scheduled ids.
 * Scheduling and clearing change that list but do not save, so a caller must save after them.
 */
#include "habits/daily_checkin_reminders.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/game.h"
#include "core/notification_ids.h"
#include "core/palette.h"
#include "habits/daily_checkin_rules.h"
#include "habits/reminder_schedule.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::DateTime;
using platform::GameObject;

namespace {

// The editor is a child of the settings panel.
constexpr std::string_view EDITOR = "Settings/DailyCheckinEdit";
// These paths are relative to the editor, not to the canvas.
constexpr std::string_view ENABLED = "NotificationToggle";
constexpr std::string_view MESSAGE = "Message";
constexpr std::string_view HOURS = "TimeSelection/HoursInputField";
constexpr std::string_view MINUTES = "TimeSelection/MinutesInputField";
constexpr std::string_view AM_PM = "TimeSelection/AMPM";
constexpr std::string_view IS_24_HOUR = "TimeSelection/24HrToggle";
// An alpha value out of 255, so about 9 % opaque.
constexpr std::uint8_t DIMMED = 22;

// The reminder time a tick stamp stands for; "0" is midnight. An unreadable
// stamp is logged and read as that default, so the reminders keep coming.
DateTime ReminderMoment(std::string_view stamp) {
  // Two things can fail: the text may not be a number, and the number may not be a valid moment.
  // Both end in the log line and the default. Callers use just the hour and minute of the result,
  // so its date does not matter.
  const auto ticks = platform::ParseTicks(stamp);
  if (const auto moment = ticks ? DateTime::FromTicks(*ticks) : std::nullopt) return *moment;
  game::Services().log.Write(fmt::format("Unreadable check-in reminder time \"{}\": 12:00 AM is used", stamp));
  return DateTime{};
}

GameObject& Editor() { return game::Canvas().Find(EDITOR); }
platform::InputField& Field(GameObject& editor, std::string_view path) {
  return editor.Find(path).Get<platform::InputField>();
}
platform::Toggle& ToggleAt(GameObject& editor, std::string_view path) { return editor.Find(path).Get<platform::Toggle>(); }
platform::Text& TextAt(GameObject& editor, std::string_view path) { return editor.Find(path).Get<platform::Text>(); }

// The editor filled from the saved game.
void Prepopulate(GameObject& editor) {
  const State& state = game::SavedGame();
  const platform::Culture& culture = game::Services().culture;
  ToggleAt(editor, ENABLED).SetIsOn(state.dailyCheckinReminderToggle);
  const DateTime time = ReminderMoment(state.dailyCheckinDateTime);
  // A saved 18:05 fills in 18 and 05 here, but 06, 05 and PM in the other branch. The AM/PM text
  // is set in the 12-hour form only; here it keeps what it had.
  if (state.is24HrFormatDailyCheckin) {
    Field(editor, HOURS).SetText(culture.FormatD2(time.Hour()));
    Field(editor, MINUTES).SetText(culture.FormatD2(time.Minute()));
  } else {
    Field(editor, HOURS).SetText(platform::invariant::Format_hh(time));
    Field(editor, MINUTES).SetText(platform::invariant::Format_mm(time));
    TextAt(editor, AM_PM).text = platform::invariant::Format_tt(time);
  }
  ToggleAt(editor, IS_24_HOUR).SetIsOn(state.is24HrFormatDailyCheckin);
}

}  // namespace

void DailyCheckinReminders::RegisterHandlers(platform::HandlerRegistry& registry) {
  // The handlers are static and hold no state: each call finds the editor on the canvas anew.
  registry.RegisterStatic("Settings.ToggleDailyCheckinEdit", &ToggleDailyCheckinEdit);
  registry.RegisterStatic("Settings.ToggleAMPMDailyCheckin", &ToggleAMPMDailyCheckin);
  registry.RegisterStatic("Settings.Toggle24HourFormatDailyCheckin", &Toggle24HourFormatDailyCheckin);
  registry.RegisterStatic("Settings.DailyCheckinReminderEditConfirm", &DailyCheckinReminderEditConfirm);
}

void DailyCheckinReminders::ToggleDailyCheckinEdit() {
  GameObject& editor = Editor();
  editor.SetActive(!editor.ActiveSelf());
  // Closing by this button stores nothing. Edits that were not confirmed are dropped, because the
  // next opening fills the fields from the saved game again.
  if (!editor.ActiveSelf()) return;
  game::PlayClickAudio();
  try {
    Prepopulate(editor);
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("Prepopulating daily check in time catched: ") + failure.what());
  }
}

void DailyCheckinReminders::ToggleAMPMDailyCheckin() {
  platform::Text& amPm = TextAt(Editor(), AM_PM);
  // Any text other than "AM" turns into "AM", so the part always ends up with one of the two
  // values.
  amPm.text = amPm.text == "AM" ? "PM" : "AM";
}

// In the 24-hour form the AM/PM part means nothing: it fades and its arrows stop.
void DailyCheckinReminders::Toggle24HourFormatDailyCheckin(bool flag) {
  // Just the look and the arrows change; the typed hour and the AM/PM text stay as they are.
  GameObject& amPm = Editor().Find(AM_PM);
  const std::uint8_t opacity = flag ? DIMMED : 255;
  amPm.Get<platform::Text>().color = game::HexToRgb(palette::TEXT).WithAlpha(opacity);
  for (std::string_view arrow : {"Up", "Down"}) {
    GameObject& button = amPm.Find(arrow);
    button.Get<platform::Button>().SetEnabled(!flag);
    button.Get<platform::Image>().color = platform::Color{}.WithAlpha(opacity);
  }
}

void DailyCheckinReminders::DailyCheckinReminderEditConfirm() {
  GameObject& editor = Editor();
  platform::Text& message = TextAt(editor, MESSAGE);
  message.text.clear();
  State& state = game::SavedGame();
  if (!ToggleAt(editor, ENABLED).IsOn()) {
    // Cleared before the save, so that the stored record no longer lists the cancelled ids. The
    // chosen time is kept and shows again when the editor is next opened.
    ClearDailyCheckinNotifications();
    state.dailyCheckinReminderToggle = false;
    game::Save("Clear Check-in notifications and cleared list");
    editor.SetActive(false);
    return;
  }
  try {
    platform::Services& services = game::Services();
    const bool is24Hour = ToggleAt(editor, IS_24_HOUR).IsOn();
    const DateTime now = services.clock.Now();
    const auto time = habits::ParsePanelTime(Field(editor, HOURS).Text(), Field(editor, MINUTES).Text(),
                                             TextAt(editor, AM_PM).text, is24Hour, services.culture, now);
    // Nothing in the saved game has changed up to here. The catch below shows the message and
    // leaves the editor open with the typed text, ready to be corrected.
    if (!time) throw std::invalid_argument("Not a valid time");
    // Builds today's date with the chosen time. For 18:05 that is (18 * 60 + 5) * 60 = 65100
    // seconds after midnight, turned into ticks; 60LL makes the whole product 64-bit.
    const std::string stamp = platform::TickStamp(
        now.Midnight().AddTicks((time->hour * 60LL + time->minute) * 60 * DateTime::TICKS_PER_SECOND));
    state.dailyCheckinDateTime = stamp;
    state.dailyCheckinReminderToggle = true;
    state.is24HrFormatDailyCheckin = is24Hour;
    // Must come before the save, since it fills the list of ids that the save has to store.
    ScheduleDailyCheckinNotifications(stamp);
    game::Save("Saving scheduled daily check-in data");
    editor.SetActive(false);
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("DailyCheckinReminderEditConfirm catched: ") + failure.what());
    message.text = "Not a valid time";
  }
}

void DailyCheckinReminders::RescheduleDailyCheckinNotifications() {
  try {
    // The check for a loaded game comes first, as the switch is read from that game.
    if (!game::SavedGameLoaded() || !game::SavedGame().dailyCheckinReminderToggle) return;
    // The argument is a view into the saved game itself. That holds because scheduling changes the
    // notification list but not this text.
    ScheduleDailyCheckinNotifications(game::SavedGame().dailyCheckinDateTime);
    game::Save("Saving all rescheduled daily checkin notifications identifiers data");
  } catch (const std::exception& failure) {
    game::Services().log.Write(fmt::format("Rescheduled daily checkin notifications catched: {}", failure.what()));
  }
}

void DailyCheckinReminders::ScheduleDailyCheckinNotifications(std::string_view dailycheckintime) {
  // Old reminders go first, so scheduling twice leaves one set rather than two.
  ClearDailyCheckinNotifications();
  const DateTime time = ReminderMoment(dailycheckintime);
  platform::Services& services = game::Services();
  auto& scheduled = game::SavedGame().dailyCheckinNotifications;
  // The current time is passed along with the hour and minute, so the fire times are worked out
  // anew from the moment of each call.
  for (const DateTime fireTime : checkin::ReminderFireTimes(time.Hour(), time.Minute(), services.clock.Now())) {
    const platform::NotificationId id = services.notifications.Schedule(
        NOTIFICATION_CHANNEL_ID, habits::REMINDER_TITLE, checkin::REMINDER_TEXT, fireTime);
    ScheduledNotification record;
    // The id is kept as text in the saved game; ClearDailyCheckinNotifications needs it to cancel
    // this reminder, also after a restart.
    record.identifier = std::to_string(id);
    record.scheduledDateTime = platform::TickStamp(fireTime);
    scheduled.push_back(std::move(record));
  }
}

void DailyCheckinReminders::ClearDailyCheckinNotifications() {
  platform::Services& services = game::Services();
  auto& scheduled = game::SavedGame().dailyCheckinNotifications;
  // A cancel that fails is logged and the loop goes on to the next id.
  for (const ScheduledNotification& record : scheduled)
    if (!CancelStoredNotification(services.notifications, services.log, record.identifier))
      services.log.Write(fmt::format(
          "Unscheduling daily check-in notifications and cleared identifiers data - CATCHEDid \"{}\" not cancelled",
          record.identifier));
  // Emptied after the loop, which is still walking this same list until then.
  scheduled.clear();
}

}  // namespace tidewell
