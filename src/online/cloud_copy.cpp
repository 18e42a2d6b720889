#include "online/cloud_copy.h"

#include "platform/json_record.h"

namespace tidewell {

std::string CloudCopyJson(const State& state) {
  State copy = state;
  copy.leaderboardList.clear();
  return platform::WriteJson(copy);
}

std::optional<State> ReadCloudCopy(std::string_view json) {
  try {
    return platform::ReadJson<State>(json);
  } catch (const platform::JsonError&) {
    return std::nullopt;
  }
}

std::vector<std::string> StoredReminderIds(const State& state) {
  std::vector<std::string> ids(state.lowHealthNotificationIds);
  ids.insert(ids.end(), state.inactiveNotificationIds.begin(), state.inactiveNotificationIds.end());
  for (const ScheduledNotification& notice : state.dailyCheckinNotifications) ids.push_back(notice.identifier);
  for (const HabitItem& habit : state.habitList)
    for (const ScheduledNotification& notice : habit.notification.scheduledNotifications)
      ids.push_back(notice.identifier);
  return ids;
}

}  // namespace tidewell
