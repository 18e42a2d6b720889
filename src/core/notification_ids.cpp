/*
 * Turns stored id texts into service ids and cancels the reminders behind them.
 * CancelStoredReminders walks the places in the state that hold ids and passes each to
 * CancelStoredNotification, which parses it and calls the service. An unreadable text or a
 * NotificationError becomes a log line and a false that the walk ignores, so the next id still
 * gets its turn.
 */
#include "core/notification_ids.h"

#include <charconv>

#include <fmt/format.h>

#include "core/state.h"
#include "platform/log.h"

namespace tidewell {

std::optional<platform::NotificationId> ParseNotificationId(std::string_view text) {
  platform::NotificationId id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character it can't use, so "12a" parses as 12 and only the end
  // test rejects it. A number too large for the id type is caught through error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

bool CancelStoredNotification(platform::Notifications& notifications, platform::Log& log, std::string_view idText) {
  const auto id = ParseNotificationId(idText);
  if (!id) {
    log.Write(fmt::format("Unreadable notification id \"{}\" skipped", idText));
    return false;
  }
  try {
    notifications.Cancel(*id);
    return true;
  } catch (const platform::NotificationError& failure) {
    log.Write(fmt::format("Notification {} not cancelled: {}", *id, failure.what()));
    return false;
  }
}

void CancelStoredReminders(const State& state, platform::Notifications& notifications, platform::Log& log) {
  for (const std::string& id : state.lowHealthNotificationIds) CancelStoredNotification(notifications, log, id);
  for (const std::string& id : state.inactiveNotificationIds) CancelStoredNotification(notifications, log, id);
  for (const ScheduledNotification& notice : state.dailyCheckinNotifications)
    CancelStoredNotification(notifications, log, notice.identifier);
  for (const HabitItem& habit : state.habitList)
    for (const ScheduledNotification& notice : habit.notification.scheduledNotifications)
      CancelStoredNotification(notifications, log, notice.identifier);
}

}  // namespace tidewell
