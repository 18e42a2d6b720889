// Notifications kept in the profile's SQLite database (tables
// "notification_channels" and "notifications"), so that the reminder agent,
// another process, can show them while the app is closed. A notice is
// scheduled until it is taken for showing; once on display it keeps the
// desktop's handle until the app clears shown notices.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_notifier.h"
#include "platform/notifications.h"
#include "platform/sqlite_connection.h"

namespace tidewell::platform {
class StatementUse;
}

namespace tidewell::platform {

class Clock;

class StoredNotifications final : public Notifications {
 public:
  // Opens (creating when missing) the tables in `dbFile`, which may be shared
  // with the preferences. `desktop` (may be null: nothing is ever on display,
  // as in the headless runner) is used to take shown notices off the screen.
  // The app and the reminder agent write the same tables: a write waits up to
  // `busyTimeout` for the other's lock (the app's frames cannot wait long).
  // Throws NotificationError (SQLite's message and the path) on failure.
  StoredNotifications(std::filesystem::path dbFile, const Clock& clock, DesktopNotifier* desktop,
                      std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
  ~StoredNotifications() override;
  StoredNotifications(const StoredNotifications&) = delete;
  StoredNotifications& operator=(const StoredNotifications&) = delete;

  void RegisterChannel(const NotificationChannel& channel) override;
  NotificationId Schedule(std::string_view channelId, std::string_view title, std::string_view text,
                          DateTime fireTime) override;
  void Cancel(NotificationId id) override;
  // Every shown notice is closed on the desktop (a failure there is ignored:
  // the handle is stale then) and forgotten.
  void ClearShown() override;
  std::vector<ScheduledNotice> Scheduled() const override;

  // For the reminder agent, which shows each notice at most once: a notice is
  // marked shown (one committed step) before it goes to the desktop, so an
  // agent killed in between never shows it again. False when it is no longer
  // scheduled (cancelled, or taken by another process).
  bool TakeForShowing(NotificationId id);
  // A taken notice is on display under `shown`.
  void MarkShown(NotificationId id, ShownId shown);
  // A taken notice could not reach the desktop: it is scheduled again.
  void Release(NotificationId id);
  // A scheduled notice is dropped without being shown; false when it is no
  // longer scheduled.
  bool Drop(NotificationId id);
  // Notices claimed by an older agent that ended before marking them are
  // counted as shown: they may have reached the screen.
  void SettleOldClaims();

 private:
  using Statement = SqliteConnection::Statement;

  // Runs a statement that returns no rows; returns the rows it changed.
  // Runs a statement to its end: the number of rows it changed.
  int Changed(const StatementUse& use) const;
  int RunWithId(const SqliteConnection::Statement& statement, NotificationId id) const;

  SqliteConnection db_;
  const Clock& clock_;
  DesktopNotifier* desktop_;
  Statement upsertChannel_, findChannel_, insert_, cancel_, shown_, forgetShown_, scheduled_, take_, markShown_,
      release_, drop_, settleOldClaims_;
};

// The local wall-clock time at which `local` really happens: itself, or the
// first valid time after it when the clock skips it.
DateTime NormalisedLocalTime(const Clock& clock, const DateTime& local);

// Which scheduled notices to act on at system time `now`: due ones are shown;
// those overdue by more than STALE_AFTER (the computer was off, say) are
// dropped unshown, so a week away does not bring a week of reminders at once.
struct DueNotices {
  static constexpr auto STALE_AFTER = std::chrono::hours(24);
  std::vector<ScheduledNotice> due;
  std::vector<ScheduledNotice> stale;
  // When the earliest notice not yet due fires; none when all are due.
  std::optional<std::chrono::system_clock::time_point> next;
};
DueNotices SelectDue(const std::vector<ScheduledNotice>& scheduled, const Clock& clock,
                     std::chrono::system_clock::time_point now);

}  // namespace tidewell::platform
