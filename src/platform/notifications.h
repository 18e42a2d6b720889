// Local reminders: one-shot notifications at a local wall-clock time, shown
// on the desktop when due (also while the app is closed). Main thread only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace tidewell::platform {

using NotificationId = std::int64_t;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
  friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct ScheduledNotice {
  NotificationId id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  DateTime fireTime;  // local wall clock
  friend bool operator==(const ScheduledNotice&, const ScheduledNotice&) = default;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Creates the channel or updates its name, description and importance.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notice on a registered channel and returns its id, never
  // handed out before in this profile (also by earlier runs). A fire time the
  // local clock skips (a daylight-saving change) moves to the next valid one.
  // Throws NotificationError for an unknown channel or when storage fails.
  virtual NotificationId Schedule(std::string_view channelId, std::string_view title, std::string_view text,
                                  DateTime fireTime) = 0;
  // Removes a notice not yet shown; an unknown or already shown id does nothing.
  virtual void Cancel(NotificationId id) = 0;
  // Takes every notice of the app that is on display off the screen.
  virtual void ClearShown() = 0;
  // The notices still to be shown, by fire time, then id.
  virtual std::vector<ScheduledNotice> Scheduled() const = 0;
};

struct NotificationError : std::runtime_error {
  explicit NotificationError(const std::string& message, std::string reason = {})
      : std::runtime_error(message), reason_(std::move(reason)) {}
  // Why, in words for the user; empty when there is none.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace tidewell::platform
