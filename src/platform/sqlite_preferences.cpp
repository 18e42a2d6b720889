#include "platform/sqlite_preferences.h"

#include "platform/sqlite_statement.h"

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
  StatementUse use(select_);
  use.BindUnowned(1, key);
  if (!use.Row(db_, "read")) return {};
  if (use.Text(0) == "int") return static_cast<int>(use.Integer(1));
  return use.Text(1);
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
  StatementUse(begin_).Run(db_, "begin");
  try {
    for (const auto& [key, change] : pending_) {
      if (std::holds_alternative<std::monostate>(change)) {
        StatementUse use(delete_);
        use.BindUnowned(1, key);
        use.Run(db_, "delete");
        continue;
      }
      StatementUse use(upsert_);
      use.BindUnowned(1, key);
      if (const auto* text = std::get_if<std::string>(&change)) {
        use.BindUnowned(2, "string");
        use.BindUnowned(3, *text);
      } else {
        use.BindUnowned(2, "int");
        use.Bind(3, std::int64_t{std::get<int>(change)});
      }
      use.Run(db_, "write");
    }
    StatementUse(commit_).Run(db_, "commit");
  } catch (...) {
    // A failed COMMIT may leave the transaction open; a failed write surely does.
    if (!sqlite3_get_autocommit(db_.Handle())) sqlite3_step(StatementUse(rollback_).get());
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
