// Check-in reminders: the editor "DailyCheckinEdit" inside the settings panel,
// and two or three one-shot reminders a day ahead, renewed at start-up and by
// the editor. The handlers are the settings panel's ("Settings.…").
#pragma once

#include <string_view>

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class DailyCheckinReminders {
 public:
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  // Handlers of the editor.
  static void ToggleDailyCheckinEdit();
  static void ToggleAMPMDailyCheckin();
  static void Toggle24HourFormatDailyCheckin(bool flag);
  static void DailyCheckinReminderEditConfirm();

  // At start-up, when reminders are on: scheduled afresh and saved.
  static void RescheduleDailyCheckinNotifications();
  // Clears the recorded reminders, then schedules them at the time of day of
  // the tick stamp; does not save.
  static void ScheduleDailyCheckinNotifications(std::string_view dailycheckintime);
  // Cancels every recorded reminder whose id reads (logging the others) and
  // empties the list; does not save.
  static void ClearDailyCheckinNotifications();
};

}  // namespace tidewell
