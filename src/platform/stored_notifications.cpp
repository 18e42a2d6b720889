/*
 * Keeps notification channels and reminders in SQLite and moves each reminder from scheduled to
 * taken to on display. TakeForShowing sets a row to 'shown' without a handle; MarkShown then adds
 * the desktop's handle, or Release puts the row back, and ClearShown deletes shown rows. Each move
 * is a single statement whose WHERE clause names the state it expects, so the count of changed
 * rows tells whether it happened. SelectDue needs no database and sorts a list of notices by the
 * clock.
 */
#include "platform/stored_notifications.h"

#include <sqlite3.h>
#include <time.h>

#include "platform/clock.h"
#include "platform/sqlite_statement.h"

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

}  // namespace

StoredNotifications::StoredNotifications(std::filesystem::path dbFile, const Clock& clock, DesktopNotifier* desktop,
                                         std::chrono::milliseconds busyTimeout)
    : db_(std::move(dbFile), "notifications",
          [](const std::string& message, const std::string& reason) { throw NotificationError(message, reason); }, busyTimeout),
      clock_(clock),
      desktop_(desktop) {
  // The tables must exist before the statements below are prepared, since SQLite resolves table
  // and column names while preparing.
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
  // A null shown_id on a 'shown' row means taken but not yet on display; release_ and shown_ tell
  // the two cases apart by it.
  take_ = db_.Prepare(
      "UPDATE notifications SET state = 'shown', shown_id = NULL WHERE id = ?1 AND state = 'scheduled'");
  markShown_ = db_.Prepare("UPDATE notifications SET shown_id = ?2 WHERE id = ?1 AND state = 'shown'");
  release_ = db_.Prepare(
      "UPDATE notifications SET state = 'scheduled' WHERE id = ?1 AND state = 'shown' AND shown_id IS NULL");
  drop_ = db_.Prepare("DELETE FROM notifications WHERE id = ?1 AND state = 'scheduled'");
  settleOldClaims_ = db_.Prepare("UPDATE notifications SET state = 'shown', shown_id = NULL WHERE state = 'claimed'");
}

StoredNotifications::~StoredNotifications() = default;

// sqlite3_changes reports the connection's latest completed INSERT, UPDATE or DELETE, so it is
// read right after the run, before another write can replace the count.
int StoredNotifications::Changed(const StatementUse& use) const {
  use.Run(db_, "write");
  return sqlite3_changes(db_.Handle());
}

int StoredNotifications::RunWithId(const SqliteConnection::Statement& statement, NotificationId id) const {
  const StatementUse use(statement);
  use.Bind(1, std::int64_t{id});
  return Changed(use);
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
  const StatementUse use(upsertChannel_);
  use.Bind(1, channel.id);
  use.Bind(2, channel.name);
  use.Bind(3, channel.description);
  use.Bind(4, std::int64_t{channel.importance});
  Changed(use);
}

NotificationId StoredNotifications::Schedule(std::string_view channelId, std::string_view title,
                                             std::string_view text, DateTime fireTime) {
  {
    // The block ends the lookup before the insert: a SELECT left at its row would keep a read
    // transaction open, and in WAL mode a write that follows can fail if another process has
    // written meanwhile.
    const StatementUse find(findChannel_);
    find.Bind(1, channelId);
    if (!find.Row(db_, "read"))
      throw NotificationError("notifications: no channel \"" + std::string(channelId) + "\"");
  }
  const StatementUse insert(insert_);
  insert.Bind(1, channelId);
  insert.Bind(2, title);
  insert.Bind(3, text);
  // What is stored is local wall-clock ticks, not an instant, so SelectDue can convert them again
  // at each call.
  insert.Bind(4, NormalisedLocalTime(clock_, fireTime).Ticks());
  Changed(insert);
  return sqlite3_last_insert_rowid(db_.Handle());
}

void StoredNotifications::Cancel(NotificationId id) { RunWithId(cancel_, id); }

void StoredNotifications::ClearShown() {
  std::vector<ShownId> shown;
  {
    // The handles are collected first, so no read is open while the desktop is called and the rows
    // are deleted.
    const StatementUse use(shown_);
    while (use.Row(db_, "read")) shown.push_back(static_cast<ShownId>(use.Integer(0)));
  }
  if (desktop_) {
    for (const ShownId handle : shown) {
      try {
        desktop_->Close(handle);
      } catch (const NotificationError&) {
        // The desktop session that showed it is gone, and the notice with it.
      }
    }
  }
  // Rows taken without a handle go too, and without a desktop the rows are still deleted.
  Changed(StatementUse(forgetShown_));
}

std::vector<ScheduledNotice> StoredNotifications::Scheduled() const {
  std::vector<ScheduledNotice> notices;
  const StatementUse use(scheduled_);
  while (use.Row(db_, "read")) {
    const auto fireTime = DateTime::FromTicks(use.Integer(4));
    // Ticks that make no valid DateTime give a default one, so the row stays in the list.
    notices.push_back({use.Integer(0), use.Text(1), use.Text(2), use.Text(3), fireTime.value_or(DateTime{})});
  }
  return notices;
}

// SQLite lets one writer in at a time: if two processes take the same id, the second finds the
// state already 'shown', changes 0 rows and gets false.
bool StoredNotifications::TakeForShowing(NotificationId id) { return RunWithId(take_, id) == 1; }

void StoredNotifications::MarkShown(NotificationId id, ShownId shown) {
  const StatementUse use(markShown_);
  use.Bind(1, std::int64_t{id});
  use.Bind(2, static_cast<std::int64_t>(shown));
  Changed(use);
}

void StoredNotifications::Release(NotificationId id) { RunWithId(release_, id); }

bool StoredNotifications::Drop(NotificationId id) { return RunWithId(drop_, id) == 1; }

void StoredNotifications::SettleOldClaims() { Changed(StatementUse(settleOldClaims_)); }

// Converts to an instant and back, then compares. If the clock jumps from 02:00 to 03:00 and
// ToSystemTime places 02:30 at the instant shown as 03:30, the result is 03:30.
DateTime NormalisedLocalTime(const Clock& clock, const DateTime& local) {
  const auto system = clock.ToSystemTime(local);
  const auto since = system.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  std::tm fields{};
  if (!::localtime_r(&seconds, &fields)) return local;
  // tm counts years from 1900 and months from 0. A leap second, 60, becomes 59, and the part below
  // a second, lost in time_t, is taken from the input.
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
    // A notice that fires exactly now is due, and so is one exactly 24 hours late; only a longer
    // delay makes it stale.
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
