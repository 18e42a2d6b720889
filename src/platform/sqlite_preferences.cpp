#include "platform/sqlite_preferences.h"

#include <sqlite3.h>

namespace tidewell::platform {
namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('string', 'int')),"
    " value NOT NULL)";

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path dbFile, std::chrono::milliseconds busyTimeout)
    : db_(std::move(dbFile), "preferences",
          [](const std::string& message, const std::string& reason) { throw PreferencesError(message, reason); },
          busyTimeout) {
  // A commit appends the changed pages to the WAL and fsyncs it once: about
  // the cost of writing and fsyncing the value's bytes (measured for a 1 MiB
  // value; the page size made no difference). A checkpoint (copying the WAL
  // into the database, two more fsyncs) waits for 4096 pages (16 MiB) of WAL;
  // the WAL file is then reused from its start and kept at most that size.
  db_.Exec("PRAGMA wal_autocheckpoint = 4096");
  db_.Exec("PRAGMA journal_size_limit = 16777216");
  db_.Exec(SCHEMA);

  select_ = db_.Prepare("SELECT kind, value FROM preferences WHERE key = ?1");
  upsert_ = db_.Prepare(
      "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  delete_ = db_.Prepare("DELETE FROM preferences WHERE key = ?1");
  begin_ = db_.Prepare("BEGIN IMMEDIATE");
  commit_ = db_.Prepare("COMMIT");
  rollback_ = db_.Prepare("ROLLBACK");
}

SqlitePreferences::~SqlitePreferences() = default;

SqlitePreferences::Stored SqlitePreferences::Lookup(std::string_view key) const {
  if (const auto it = pending_.find(key); it != pending_.end()) {
    return std::visit([](const auto& v) -> Stored { return v; }, it->second);
  }
  sqlite3_stmt* stmt = select_.get();
  sqlite3_reset(stmt);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  Stored result;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    if (kind == "int") {
      result = static_cast<int>(sqlite3_column_int64(stmt, 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      result = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
    }
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_.Fail("read");
  return result;
}

std::optional<std::string> SqlitePreferences::GetString(std::string_view key) const {
  Stored value = Lookup(key);
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

std::optional<int> SqlitePreferences::GetInt(std::string_view key) const {
  const Stored value = Lookup(key);
  if (const auto* number = std::get_if<int>(&value)) return *number;
  return std::nullopt;
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  // Reuse a flushed value's buffer: a fresh megabyte per save would make the
  // allocator return memory to the system and fault it back in every time.
  std::string text = std::move(spare_);
  spare_ = std::string();
  text.assign(value.data(), value.size());
  if (const auto it = pending_.find(key); it != pending_.end()) {
    if (auto* old = std::get_if<std::string>(&it->second); old && old->capacity() > spare_.capacity()) {
      spare_ = std::move(*old);
    }
    it->second = std::move(text);
  } else {
    pending_.emplace(std::string(key), std::move(text));
  }
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
  pending_.insert_or_assign(std::string(key), Pending(value));
}

bool SqlitePreferences::Has(std::string_view key) const {
  return !std::holds_alternative<std::monostate>(Lookup(key));
}

void SqlitePreferences::Delete(std::string_view key) {
  pending_.insert_or_assign(std::string(key), Pending(std::monostate{}));
}

void SqlitePreferences::Flush() {
  if (pending_.empty()) return;
  auto step = [this](sqlite3_stmt* stmt, const char* what) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
      const std::string error = sqlite3_errmsg(db_.Handle());  // reset would change it
      const int code = sqlite3_extended_errcode(db_.Handle());
      const int systemError = sqlite3_system_errno(db_.Handle());
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      throw PreferencesError(std::string("preferences: ") + what + " failed for " + Path().string() + ": " + error,
                             SqliteConnection::ReasonFor(code, systemError));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  };

  step(begin_.get(), "begin");
  try {
    for (const auto& [key, change] : pending_) {
      if (const auto* text = std::get_if<std::string>(&change)) {
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_.get(), 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert_.get(), 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        step(upsert_.get(), "write");
      } else if (const auto* number = std::get_if<int>(&change)) {
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_.get(), 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert_.get(), 3, *number);
        step(upsert_.get(), "write");
      } else {
        sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        step(delete_.get(), "delete");
      }
    }
    step(commit_.get(), "commit");
  } catch (...) {
    // A failed COMMIT may leave the transaction open; a failed write surely does.
    if (!sqlite3_get_autocommit(db_.Handle())) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    throw;
  }
  // Keep the largest flushed buffer for the next SetString.
  for (auto& [key, change] : pending_) {
    if (auto* text = std::get_if<std::string>(&change); text && text->capacity() > spare_.capacity()) {
      spare_ = std::move(*text);
    }
  }
  pending_.clear();
}

}  // namespace tidewell::platform
