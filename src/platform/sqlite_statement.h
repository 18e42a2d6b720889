// One use of a prepared statement of a SqliteConnection: binds, steps and
// reads columns, and resets the statement and its bindings when the use ends,
// also on a throw, so the next use starts clean.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sqlite_connection.h"

namespace tidewell::platform {

class StatementUse {
 public:
  explicit StatementUse(const SqliteConnection::Statement& statement) : statement_(statement.get()) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  // SQLite copies the text.
  void Bind(int index, std::string_view text) const {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  // SQLite reads the caller's text, which must live until the use ends: for large values.
  void BindUnowned(int index, std::string_view text) const {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  void Bind(int index, std::int64_t value) const { sqlite3_bind_int64(statement_, index, value); }
  void Bind(int index, double value) const { sqlite3_bind_double(statement_, index, value); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  // True for a row, false when done; a failure raises the connection's error, naming `what`.
  bool Row(const SqliteConnection& db, std::string_view what = "statement") const {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db.Fail(what);
    return false;
  }
  void Run(const SqliteConnection& db, std::string_view what = "statement") const {
    if (sqlite3_step(statement_) != SQLITE_DONE) db.Fail(what);
  }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace tidewell::platform
