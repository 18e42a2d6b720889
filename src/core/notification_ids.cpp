#include "core/notification_ids.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/log.h"

namespace tidewell {

std::optional<platform::NotificationId> ParseNotificationId(std::string_view text) {
  platform::NotificationId id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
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

}  // namespace tidewell
