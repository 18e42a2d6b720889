// Notifications fake: keeps the schedule in memory, records every call and
// can fail on demand. Ids count up from 1 and are never reused.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop_notifier.h"
#include "platform/notifications.h"

namespace tidewell::platform {

class RecordingNotifications final : public Notifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels_[channel.id] = channel; }
  // Throws NotificationError for an unknown channel or after FailNextSchedules.
  NotificationId Schedule(std::string_view channelId, std::string_view title, std::string_view text,
                          DateTime fireTime) override;
  // Records the id; throws NotificationError for an id given to FailCancelOf.
  void Cancel(NotificationId id) override;
  void ClearShown() override { ++clearShownCalls_; }
  std::vector<ScheduledNotice> Scheduled() const override;

  // The next `count` calls to Schedule throw.
  void FailNextSchedules(int count = 1) { failingSchedules_ = count; }
  void FailCancelOf(NotificationId id) { failingCancels_.push_back(id); }

  const std::map<std::string, NotificationChannel, std::less<>>& Channels() const { return channels_; }
  // Every id given to Cancel, in order (also unknown ones).
  const std::vector<NotificationId>& Cancelled() const { return cancelled_; }
  int ClearShownCalls() const { return clearShownCalls_; }

 private:
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<NotificationId, ScheduledNotice> scheduled_;
  std::vector<NotificationId> cancelled_;
  std::vector<NotificationId> failingCancels_;
  NotificationId nextId_ = 1;
  int failingSchedules_ = 0;
  int clearShownCalls_ = 0;
};

// Desktop fake: records the notices shown and closed; can be unreachable.
class RecordingDesktopNotifier final : public DesktopNotifier {
 public:
  struct Shown {
    std::string title;
    std::string text;
  };
  ShownId Show(std::string_view title, std::string_view text) override;
  void Close(ShownId shown) override;

  void SetReachable(bool reachable) { reachable_ = reachable; }
  const std::vector<Shown>& ShownNotices() const { return shown_; }
  const std::vector<ShownId>& Closed() const { return closed_; }

 private:
  bool reachable_ = true;
  std::vector<Shown> shown_;
  std::vector<ShownId> closed_;
};

}  // namespace tidewell::platform
