// Small helpers for the service's prepared statements.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/sqlite_connection.h"

namespace tidewell::backend {

// Binds through one use of a prepared statement and resets it afterwards, also on a throw.
class Using {
 public:
  explicit Using(const platform::SqliteConnection::Statement& statement) : statement_(statement.get()) {}
  ~Using() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  void Bind(int index, const std::string& text) const {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, std::int64_t value) const { sqlite3_bind_int64(statement_, index, value); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  // True for a row, false when done; a failure raises the connection's error.
  bool Row(const platform::SqliteConnection& db) const {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db.Fail("statement");
    return false;
  }
  void Run(const platform::SqliteConnection& db) const {
    if (sqlite3_step(statement_) != SQLITE_DONE) db.Fail("statement");
  }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace tidewell::backend
