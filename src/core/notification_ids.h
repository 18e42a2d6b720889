// Stored notification ids: the saved game keeps the ids of scheduled
// reminders as decimal text, and a text that does not read must never stop
// the others from being cancelled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/notifications.h"

namespace tidewell::platform {
class Log;
}

namespace tidewell {

struct State;

// The id a stored text stands for; none when it is not a plain decimal integer.
std::optional<platform::NotificationId> ParseNotificationId(std::string_view text);

// Cancels the reminder a stored id stands for. An unreadable id, or a service
// that fails, is logged and skipped: returns false then.
bool CancelStoredNotification(platform::Notifications& notifications, platform::Log& log, std::string_view idText);

// Cancels every reminder `state` has scheduled, before the game is replaced:
// its reminders would otherwise fire with nobody left to cancel them.
void CancelStoredReminders(const State& state, platform::Notifications& notifications, platform::Log& log);

}  // namespace tidewell
