#include "platform/sqlite_connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tidewell::platform {

void SqliteConnection::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteConnection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteConnection::SqliteConnection(std::filesystem::path file, std::string_view owner, Raise raise,
                                   std::chrono::milliseconds busyTimeout)
    : path_(std::move(file)), owner_(owner), raise_(raise) {
  // Created here rather than by SQLite, so that it is private from the first byte on.
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {  // an older file may be wider
    const int error = errno;
    if (fd >= 0) ::close(fd);
    raise_(owner_ + ": cannot open " + path_.string() + ": " + std::strerror(error));
    std::abort();
  }
  ::close(fd);

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);  // a handle is returned even on failure and must be closed
  if (rc != SQLITE_OK) Fail("open");
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout.count()));
  Exec("PRAGMA journal_mode = WAL");
  Exec("PRAGMA synchronous = FULL");
}

SqliteConnection::Statement SqliteConnection::Prepare(const char* sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    Fail("prepare");
  return Statement(statement);
}

void SqliteConnection::Exec(const char* sql) const {
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void SqliteConnection::Fail(std::string_view what) const {
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  raise_(owner_ + ": " + std::string(what) + " failed for " + path_.string() + ": " + message);
  std::abort();  // Raise never returns
}

}  // namespace tidewell::platform
