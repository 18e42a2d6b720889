/*
 * Keeps scheduled notices in a map by id and records cancellations, while the desktop fake appends
 * to lists of shown and closed notices. Injected failures are checked before any change, so a call
 * that fails this way leaves the schedule and the lists as they were.
 */
#include "support/recording_notifications.h"

#include <algorithm>

namespace tidewell::platform {

NotificationId RecordingNotifications::Schedule(std::string_view channelId, std::string_view title,
                                                std::string_view text, DateTime fireTime) {
  // Comes before the channel check, so an unknown channel also uses up one injected failure. No id
  // is spent on a failed call.
  if (failingSchedules_ > 0) {
    --failingSchedules_;
    throw NotificationError("injected schedule failure");
  }
  if (!channels_.contains(channelId)) throw NotificationError("no channel \"" + std::string(channelId) + "\"");
  const NotificationId id = nextId_++;
  scheduled_[id] = {id, std::string(channelId), std::string(title), std::string(text), fireTime};
  return id;
}

void RecordingNotifications::Cancel(NotificationId id) {
  // Unlike the schedule failures, this one does not wear off: each Cancel of the id throws, and
  // its notice stays scheduled.
  if (std::ranges::find(failingCancels_, id) != failingCancels_.end())
    throw NotificationError("injected cancel failure");
  cancelled_.push_back(id);
  scheduled_.erase(id);
}

std::vector<ScheduledNotice> RecordingNotifications::Scheduled() const {
  std::vector<ScheduledNotice> notices;
  for (const auto& [id, notice] : scheduled_) notices.push_back(notice);
  // The map yields the notices by id, and the stable sort keeps that order among equal fire times.
  std::ranges::stable_sort(notices, {}, &ScheduledNotice::fireTime);
  return notices;
}

ShownId RecordingDesktopNotifier::Show(std::string_view title, std::string_view text) {
  if (!reachable_) throw NotificationError("no session bus");
  shown_.push_back({std::string(title), std::string(text)});
  // The id is the position counted from 1: the first notice gets 1 and sits at index 0.
  return static_cast<ShownId>(shown_.size());
}

void RecordingDesktopNotifier::Close(ShownId shown) {
  if (!reachable_) throw NotificationError("no session bus");
  closed_.push_back(shown);
}

}  // namespace tidewell::platform
