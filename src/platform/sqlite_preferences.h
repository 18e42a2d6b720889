// Preferences kept in one SQLite database file per profile (table
// "preferences": key, kind 'string' or 'int', value).
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/preferences.h"
#include "platform/sqlite_connection.h"

namespace tidewell::platform {

class SqlitePreferences final : public Preferences {
 public:
  // Opens the database, creating the file and its table when missing; the
  // folder must exist. The file is made mode 0600. WAL journal with synchronous=FULL: a
  // committed Flush is durable and a crash never leaves a torn value.
  // `busyTimeout`: how long a Flush waits for another connection's lock; the
  // default keeps a save that meets a lock from stalling a frame.
  // Throws PreferencesError (SQLite's message and the path) on failure.
  static constexpr std::chrono::milliseconds BUSY_TIMEOUT{30};
  explicit SqlitePreferences(std::filesystem::path dbFile, std::chrono::milliseconds busyTimeout = BUSY_TIMEOUT);
  // Does not flush: unflushed changes are lost, as on a crash.
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  std::optional<std::string> GetString(std::string_view key) const override;
  std::optional<int> GetInt(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  // One committed transaction for all pending changes; nothing to do when
  // none are pending. On failure rolls back, keeps them pending and throws.
  void Flush() override;

  const std::filesystem::path& Path() const { return db_.Path(); }
  bool HasPendingChanges() const { return !pending_.empty(); }

 private:
  using Statement = SqliteConnection::Statement;
  // A pending change: a string, an int, or monostate for a deletion.
  using Pending = std::variant<std::monostate, std::string, int>;
  using Stored = std::variant<std::monostate, std::string, int>;

  // The value on storage or pending; monostate when there is none.
  Stored Lookup(std::string_view key) const;

  SqliteConnection db_;
  Statement select_, upsert_, delete_, begin_, commit_, rollback_;
  std::map<std::string, Pending, std::less<>> pending_;
  std::string spare_;  // a flushed value's buffer, reused by the next SetString
};

}  // namespace tidewell::platform
