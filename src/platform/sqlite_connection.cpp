#include "platform/sqlite_connection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tidewell::platform {

void SqliteConnection::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteConnection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteConnection::SqliteConnection(std::filesystem::path file, std::string_view owner, Raise raise,
                                   std::chrono::milliseconds busyTimeout)
    : path_(std::move(file)), owner_(owner), raise_(raise), busyTimeout_(busyTimeout) {
  // Only SQLite opens the file: closing any other descriptor of it would drop
  // the locks SQLite holds on it in this process, and another connection
  // would then take the live write-ahead log for an abandoned one.
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  db_.reset(raw);  // a handle is returned even on failure and must be closed
  if (rc != SQLITE_OK) Fail("open");
  MakePrivate();
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_handler(db_.get(), &SqliteConnection::WaitWhileBusy, this);
  Exec("PRAGMA journal_mode = WAL");
  Exec("PRAGMA synchronous = FULL");
}

// A new file has the umask's mode and an older one may be wider; SQLite gives
// the side files the database's mode. By path, so no descriptor is opened.
void SqliteConnection::MakePrivate() const {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;  // SQLite has refused it then
  if ((info.st_mode & 0777) != 0600 && ::chmod(path_.c_str(), 0600) != 0) {
    const int error = errno;
    raise_(owner_ + ": cannot make " + path_.string() + " private: " + std::strerror(error),
           "the save file may not be changed");
    std::abort();
  }
}

// SQLite's own timed wait sleeps in growing steps and may pass its limit by
// a step; this one looks at the clock every 2 ms, so a frame that meets a lock
// is held up no longer than the limit.
int SqliteConnection::WaitWhileBusy(void* connection, int attempt) {
  auto& self = *static_cast<SqliteConnection*>(connection);
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) self.busySince_ = now;
  const auto left = self.busyTimeout_ - (now - self.busySince_);
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(2)));
  return 1;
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

std::string SqliteConnection::ReasonFor(int resultCode, int systemError) {
  if (resultCode == SQLITE_CANTOPEN_SYMLINK) return "the save file is a symbolic link";
  if ((resultCode & 0xff) == SQLITE_CANTOPEN) {
    switch (systemError) {
      case EACCES:
      case EPERM: return "Tidewell is not allowed to open the save file";
      case EISDIR: return "a folder stands where the save file should be";
      case ENOENT: return "the save file's folder is missing";
      case ENOSPC: return "the disk is full";
      default: break;
    }
  }
  switch (resultCode & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is holding the save file";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the save file may not be changed";
    case SQLITE_CANTOPEN: return "the save file cannot be opened";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "the save file is damaged";
    default: return std::string("the save file cannot be used (") + sqlite3_errstr(resultCode) + ")";
  }
}

void SqliteConnection::Fail(std::string_view what) const {
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  const int code = db_ ? sqlite3_extended_errcode(db_.get()) : SQLITE_NOMEM;
  const int systemError = db_ ? sqlite3_system_errno(db_.get()) : 0;
  raise_(owner_ + ": " + std::string(what) + " failed for " + path_.string() + ": " + message,
         ReasonFor(code, systemError));
  std::abort();  // Raise never returns
}

}  // namespace tidewell::platform
