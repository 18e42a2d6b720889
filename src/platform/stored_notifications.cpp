#include "platform/stored_notifications.h"

#include <sqlite3.h>
#include <time.h>

#include "platform/clock.h"

namespace tidewell::platform {
namespace {

constexpr const char* CHANNELS_SCHEMA =
    "CREATE TABLE IF NOT EXISTS notification_channels ("
    " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL, importance INTEGER NOT NULL)";
// AUTOINCREMENT: an id is never handed out twice, even after its row is gone.
constexpr const char* NOTIFICATIONS_SCHEMA =
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL,"
    " fire_ticks INTEGER NOT NULL,"
    " state TEXT NOT NULL DEFAULT 'scheduled' CHECK (state IN ('scheduled', 'claimed', 'shown')),"
    " shown_id INTEGER)";

std::string_view Column(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

StoredNotifications::StoredNotifications(std::filesystem::path dbFile, const Clock& clock, DesktopNotifier* desktop,
                                         std::chrono::milliseconds busyTimeout)
    : db_(std::move(dbFile), "notifications",
          [](const std::string& message, const std::string& reason) { throw NotificationError(message, reason); }, busyTimeout),
      clock_(clock),
      desktop_(desktop) {
  db_.Exec(CHANNELS_SCHEMA);
  db_.Exec(NOTIFICATIONS_SCHEMA);

  upsertChannel_ = db_.Prepare(
      "INSERT INTO notification_channels (id, name, description, importance) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT (id) DO UPDATE SET name = excluded.name, description = excluded.description,"
      " importance = excluded.importance");
  findChannel_ = db_.Prepare("SELECT 1 FROM notification_channels WHERE id = ?1");
  insert_ = db_.Prepare("INSERT INTO notifications (channel, title, body, fire_ticks) VALUES (?1, ?2, ?3, ?4)");
  // 'claimed' rows come from an older agent that may still be about to show them.
  cancel_ = db_.Prepare("DELETE FROM notifications WHERE id = ?1 AND state IN ('scheduled', 'claimed')");
  shown_ = db_.Prepare("SELECT shown_id FROM notifications WHERE state = 'shown' AND shown_id IS NOT NULL");
  forgetShown_ = db_.Prepare("DELETE FROM notifications WHERE state = 'shown'");
  scheduled_ = db_.Prepare(
      "SELECT id, channel, title, body, fire_ticks FROM notifications WHERE state = 'scheduled'"
      " ORDER BY fire_ticks, id");
  take_ = db_.Prepare(
      "UPDATE notifications SET state = 'shown', shown_id = NULL WHERE id = ?1 AND state = 'scheduled'");
  markShown_ = db_.Prepare("UPDATE notifications SET shown_id = ?2 WHERE id = ?1 AND state = 'shown'");
  release_ = db_.Prepare(
      "UPDATE notifications SET state = 'scheduled' WHERE id = ?1 AND state = 'shown' AND shown_id IS NULL");
  drop_ = db_.Prepare("DELETE FROM notifications WHERE id = ?1 AND state = 'scheduled'");
  settleOldClaims_ = db_.Prepare("UPDATE notifications SET state = 'shown', shown_id = NULL WHERE state = 'claimed'");
}

StoredNotifications::~StoredNotifications() = default;

int StoredNotifications::Run(sqlite3_stmt* stmt) const {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) db_.Fail("write");
  return sqlite3_changes(db_.Handle());
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
  sqlite3_stmt* stmt = upsertChannel_.get();
  BindText(stmt, 1, channel.id);
  BindText(stmt, 2, channel.name);
  BindText(stmt, 3, channel.description);
  sqlite3_bind_int(stmt, 4, channel.importance);
  Run(stmt);
}

NotificationId StoredNotifications::Schedule(std::string_view channelId, std::string_view title,
                                             std::string_view text, DateTime fireTime) {
  sqlite3_stmt* find = findChannel_.get();
  BindText(find, 1, channelId);
  const int found = sqlite3_step(find);
  sqlite3_reset(find);
  sqlite3_clear_bindings(find);
  if (found == SQLITE_DONE) throw NotificationError("notifications: no channel \"" + std::string(channelId) + "\"");
  if (found != SQLITE_ROW) db_.Fail("read");

  sqlite3_stmt* stmt = insert_.get();
  BindText(stmt, 1, channelId);
  BindText(stmt, 2, title);
  BindText(stmt, 3, text);
  sqlite3_bind_int64(stmt, 4, NormalisedLocalTime(clock_, fireTime).Ticks());
  Run(stmt);
  return sqlite3_last_insert_rowid(db_.Handle());
}

void StoredNotifications::Cancel(NotificationId id) {
  sqlite3_bind_int64(cancel_.get(), 1, id);
  Run(cancel_.get());
}

void StoredNotifications::ClearShown() {
  std::vector<ShownId> shown;
  sqlite3_stmt* stmt = shown_.get();
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) shown.push_back(static_cast<ShownId>(sqlite3_column_int64(stmt, 0)));
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) db_.Fail("read");
  if (desktop_) {
    for (const ShownId handle : shown) {
      try {
        desktop_->Close(handle);
      } catch (const NotificationError&) {
        // The desktop session that showed it is gone, and the notice with it.
      }
    }
  }
  Run(forgetShown_.get());
}

std::vector<ScheduledNotice> StoredNotifications::Scheduled() const {
  std::vector<ScheduledNotice> notices;
  sqlite3_stmt* stmt = scheduled_.get();
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto fireTime = DateTime::FromTicks(sqlite3_column_int64(stmt, 4));
    notices.push_back({sqlite3_column_int64(stmt, 0), std::string(Column(stmt, 1)), std::string(Column(stmt, 2)),
                       std::string(Column(stmt, 3)), fireTime.value_or(DateTime{})});
  }
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) db_.Fail("read");
  return notices;
}

bool StoredNotifications::TakeForShowing(NotificationId id) {
  sqlite3_bind_int64(take_.get(), 1, id);
  return Run(take_.get()) == 1;
}

void StoredNotifications::MarkShown(NotificationId id, ShownId shown) {
  sqlite3_bind_int64(markShown_.get(), 1, id);
  sqlite3_bind_int64(markShown_.get(), 2, shown);
  Run(markShown_.get());
}

void StoredNotifications::Release(NotificationId id) {
  sqlite3_bind_int64(release_.get(), 1, id);
  Run(release_.get());
}

bool StoredNotifications::Drop(NotificationId id) {
  sqlite3_bind_int64(drop_.get(), 1, id);
  return Run(drop_.get()) == 1;
}

void StoredNotifications::SettleOldClaims() { Run(settleOldClaims_.get()); }

DateTime NormalisedLocalTime(const Clock& clock, const DateTime& local) {
  const auto system = clock.ToSystemTime(local);
  const auto since = system.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  std::tm fields{};
  if (!::localtime_r(&seconds, &fields)) return local;
  const auto normalised = DateTime::FromCivil(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                              fields.tm_min, fields.tm_sec > 59 ? 59 : fields.tm_sec,
                                              local.TimeOfDayTicks() % DateTime::TICKS_PER_SECOND);
  // A valid time comes back as itself; only a skipped one moves, and only forward.
  return normalised && *normalised > local ? *normalised : local;
}

DueNotices SelectDue(const std::vector<ScheduledNotice>& scheduled, const Clock& clock,
                     std::chrono::system_clock::time_point now) {
  DueNotices result;
  for (const ScheduledNotice& notice : scheduled) {
    // Asked anew each time, so a change of time zone moves the reminder with the wall clock.
    const auto fires = clock.ToSystemTime(notice.fireTime);
    if (fires > now) {
      if (!result.next || fires < *result.next) result.next = fires;
    } else if (now - fires > DueNotices::STALE_AFTER) {
      result.stale.push_back(notice);
    } else {
      result.due.push_back(notice);
    }
  }
  return result;
}

}  // namespace tidewell::platform
