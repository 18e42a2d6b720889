// One connection to a SQLite database file of the profile, shared by the
// stores kept in it. The file is private to the user (0600; SQLite's side
// files copy its mode), a symbolic link in its place is refused, and the
// journal is a WAL with durable commits. Failures
// throw the owner's error type, naming the owner, the step, the file and
// SQLite's message. Not thread-safe: one connection per thread or process.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tidewell::platform {

class SqliteConnection {
 public:
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  // Throws the owner's error for a message and a reason in words for the
  // user (ReasonFor); must not return.
  using Raise = void (*)(const std::string& message, const std::string& reason);

  // Opens the file, creating it when missing; `busyTimeout` is how long a
  // write waits for another connection's lock.
  SqliteConnection(std::filesystem::path file, std::string_view owner, Raise raise,
                   std::chrono::milliseconds busyTimeout);
  // SQLite keeps a pointer to it (the busy wait).
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* Handle() const { return db_.get(); }
  const std::filesystem::path& Path() const { return path_; }
  // Prepared once, for the life of the connection.
  Statement Prepare(const char* sql) const;
  void Exec(const char* sql) const;
  [[noreturn]] void Fail(std::string_view what) const;

  // Why a step failed, for the user, from SQLite's result code and the
  // system's error number: "the disk is full", ...
  static std::string ReasonFor(int resultCode, int systemError = 0);

 private:
  void MakePrivate() const;
  static int WaitWhileBusy(void* connection, int attempt);

  struct Closer {
    void operator()(sqlite3* db) const;
  };

  std::filesystem::path path_;
  std::string owner_;
  Raise raise_;
  std::chrono::milliseconds busyTimeout_;
  std::chrono::steady_clock::time_point busySince_;
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace tidewell::platform
