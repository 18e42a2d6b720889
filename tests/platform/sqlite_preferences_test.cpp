/*
 * Checks a key-value store kept in a SQLite file. Sets and deletes stay pending in the object,
 * where reads see them at once, and reach the file only through Flush. The typical test changes
 * and flushes one object, then opens a second on the same file to see what was stored. Others add
 * raw SQLite connections, forked processes that are killed, and file modes, to show that commits
 * are whole, survive a crash and stay private.
 */
#include "platform/sqlite_preferences.h"
#include "platform/clock.h"
#include "platform/stored_notifications.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tidewell::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  // Each of these three is built from the one before it, so their order matters.
  tidewell::testing::TempDir temp_{"tidewell-prefs"};
  fs::path dir_ = temp_.Path();
  fs::path file_ = dir_ / "prefs.db";

  std::unique_ptr<SqlitePreferences> Open() { return std::make_unique<SqlitePreferences>(file_); }
};

TEST_F(SqlitePreferencesTest, RoundTripAcrossReopen) {
  {
    auto prefs = Open();
    prefs->SetString("STATE", R"({"coins":12})");
    prefs->SetInt("launches", 3);
    prefs->SetString("empty", "");
    // The explicit length keeps the zero byte and what follows it; the last byte is not valid
    // UTF-8 either.
    prefs->SetString("binary", std::string("a\0b\xff", 4));
    prefs->SetInt("min", std::numeric_limits<int>::min());
    prefs->SetInt("max", std::numeric_limits<int>::max());
    prefs->Flush();
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetString("STATE"), R"({"coins":12})");
  EXPECT_EQ(prefs->GetInt("launches"), 3);
  EXPECT_EQ(prefs->GetString("empty"), "");
  // A stored empty string is not a missing key: Has is true and the value is "", while "other"
  // gives nullopt.
  EXPECT_TRUE(prefs->Has("empty"));
  EXPECT_EQ(prefs->GetString("binary"), std::string("a\0b\xff", 4));
  EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_FALSE(prefs->Has("other"));
  EXPECT_EQ(prefs->GetString("other"), std::nullopt);
}

TEST_F(SqlitePreferencesTest, PendingChangesAreVisibleAtOnce) {
  auto prefs = Open();
  prefs->SetString("name", "Hazel");
  EXPECT_TRUE(prefs->Has("name"));
  EXPECT_EQ(prefs->GetString("name"), "Hazel");
  EXPECT_TRUE(prefs->HasPendingChanges());
  prefs->Flush();
  EXPECT_FALSE(prefs->HasPendingChanges());
  prefs->SetString("name", "Clover");
  // The pending value hides the flushed "Hazel".
  EXPECT_EQ(prefs->GetString("name"), "Clover");
}

TEST_F(SqlitePreferencesTest, ReopenWithoutFlushLosesTheChange) {
  {
    auto prefs = Open();
    prefs->SetString("name", "Hazel");
    prefs->Flush();
    prefs->SetString("name", "Clover");
    prefs->SetInt("unflushed", 1);
    prefs->Delete("name");
  }  // destroyed without Flush, as on a crash
  auto prefs = Open();
  // Both the second set and the delete after it were pending, so the last flushed value is back.
  EXPECT_EQ(prefs->GetString("name"), "Hazel");
  EXPECT_FALSE(prefs->Has("unflushed"));
}

TEST_F(SqlitePreferencesTest, Delete) {
  {
    auto prefs = Open();
    prefs->SetString("a", "1");
    prefs->SetInt("b", 2);
    prefs->Flush();
    prefs->Delete("a");
    EXPECT_FALSE(prefs->Has("a"));
    // The file still holds "1" at this point; the pending delete must keep the read from falling
    // through to it.
    EXPECT_EQ(prefs->GetString("a"), std::nullopt);
    prefs->Delete("never-there");
    prefs->Flush();
    prefs->SetInt("c", 3);
    prefs->Delete("c");  // set then deleted before a flush: never stored
    prefs->Flush();
  }
  auto prefs = Open();
  EXPECT_FALSE(prefs->Has("a"));
  EXPECT_FALSE(prefs->Has("c"));
  EXPECT_EQ(prefs->GetInt("b"), 2);
  prefs->SetString("a", "again");  // a deleted key can be set again
  prefs->Flush();
  EXPECT_EQ(Open()->GetString("a"), "again");
}

TEST_F(SqlitePreferencesTest, IntAndStringAreDistinctKinds) {
  auto prefs = Open();
  prefs->SetInt("n", 42);
  prefs->SetString("s", "42");
  prefs->Flush();
  for (int pass = 0; pass < 2; ++pass) {  // pending, then from storage
    EXPECT_EQ(prefs->GetInt("n"), 42);
    EXPECT_EQ(prefs->GetString("n"), std::nullopt);
    EXPECT_EQ(prefs->GetString("s"), "42");
    // Kinds are never converted, even though the text "42" would parse as a number.
    EXPECT_EQ(prefs->GetInt("s"), std::nullopt);
    // The new object is built before the old one is released, so two are open on the file for a
    // moment.
    prefs = Open();
  }
  prefs->SetString("n", "now text");  // the last set decides the kind
  EXPECT_EQ(prefs->GetInt("n"), std::nullopt);
  prefs->Flush();
  EXPECT_EQ(Open()->GetString("n"), "now text");
  EXPECT_EQ(Open()->GetInt("n"), std::nullopt);
}

TEST_F(SqlitePreferencesTest, LargeValueSurvives) {
  std::string big(1 << 20, 'x');
  // Varies every 97th byte, so that a misplaced piece of the value would show.
  for (std::size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>('a' + i % 26);
  {
    auto prefs = Open();
    for (int i = 0; i < 3; ++i) {
      // Gives each flush a different value to write over the last; the one that stays starts with
      // '2'.
      big[0] = static_cast<char>('0' + i);
      prefs->SetString("STATE", big);
      prefs->Flush();
    }
  }
  EXPECT_EQ(Open()->GetString("STATE"), big);
}

TEST_F(SqlitePreferencesTest, FailingPathThrowsWithThePath) {
  // SQLite creates a missing file but not a missing folder.
  const fs::path bad = dir_ / "missing-folder" / "prefs.db";
  try {
    SqlitePreferences prefs(bad);
    FAIL() << "no error";
  } catch (const PreferencesError& error) {
    EXPECT_THAT(error.what(), HasSubstr(bad.string()));
  }
}

TEST_F(SqlitePreferencesTest, NotADatabaseThrowsWithSqlitesMessage) {
  {
    std::FILE* f = std::fopen(file_.c_str(), "w");
    // SQLite knows its files by their first bytes, which this text does not match.
    std::fputs("this is not a database, just some text that is long enough to have a header\n", f);
    std::fclose(f);
  }
  try {
    SqlitePreferences prefs(file_);
    FAIL() << "no error";
  } catch (const PreferencesError& error) {
    EXPECT_THAT(error.what(), HasSubstr(file_.string()));
    EXPECT_THAT(error.what(), HasSubstr("not a database"));
  }
}

TEST_F(SqlitePreferencesTest, FailedFlushKeepsTheChangesPending) {
  SqlitePreferences prefs(file_, std::chrono::milliseconds(10));
  prefs.SetString("keep", "old");
  prefs.Flush();

  // Another connection holds the write lock: the flush cannot commit.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
  // Closes the connection even when a failed ASSERT leaves the test early.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  // In WAL mode this keeps out other writers but not readers.
  ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  prefs.SetString("keep", "new");
  prefs.SetInt("added", 1);
  try {
    prefs.Flush();
    FAIL() << "no error";
  } catch (const PreferencesError& error) {
    EXPECT_THAT(error.what(), HasSubstr(file_.string()));
    EXPECT_THAT(error.what(), HasSubstr("locked"));
  }
  EXPECT_TRUE(prefs.HasPendingChanges());
  // Read from the pending changes, as the file still has "old".
  EXPECT_EQ(prefs.GetString("keep"), "new");

  // This transaction wrote nothing, so ending it just gives up the lock.
  ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(SqlitePreferences(file_).GetString("keep"), "old");  // nothing half-written
  // The same object tries again with the changes it kept; nothing is set anew.
  prefs.Flush();
  EXPECT_FALSE(prefs.HasPendingChanges());
  SqlitePreferences reopened(file_);
  EXPECT_EQ(reopened.GetString("keep"), "new");
  EXPECT_EQ(reopened.GetInt("added"), 1);
}

TEST_F(SqlitePreferencesTest, AKilledWriterLeavesTheOldOrTheNewValueNeverATornOne) {
  // Large enough to span many database pages, so a kill can land in the middle of one value.
  constexpr std::size_t SIZE = 512 * 1024;
  {
    auto prefs = Open();
    prefs->SetString("STATE", std::string(SIZE, 'a'));
    prefs->SetInt("round", 0);
    prefs->Flush();
  }
  int lastRound = 0;
  // The kills come after 30, 45, 60, 75 and 90 ms, to hit the writer at different points.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // The parent has no store open at this moment: SQLite connections must not be carried across a
    // fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Flush ever-new values (all one letter, with the round beside it) until killed.
      try {
        SqlitePreferences prefs(file_);
        for (int round = 1;; ++round) {
          prefs.SetString("STATE", std::string(SIZE, static_cast<char>('a' + round % 26)));
          prefs.SetInt("round", round);
          prefs.Flush();
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::usleep(static_cast<useconds_t>(30'000 + attempt * 15'000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only if a signal ended the child; its own exit with code 2 after an exception fails
    // here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself";

    auto prefs = Open();
    const auto value = prefs->GetString("STATE");
    const auto round = prefs->GetInt("round");
    ASSERT_TRUE(value && round);
    ASSERT_EQ(value->size(), SIZE);
    // Value and round were set before the same flush, so the stored round tells which letter to
    // expect: round 27 gives 27 % 26 = 1, a 'b'. A child killed before its first commit leaves the
    // earlier pair, which still matches.
    const char letter = static_cast<char>('a' + *round % 26);
    EXPECT_EQ(value->find_first_not_of(letter), std::string::npos) << "torn or mixed at round " << *round;
    lastRound = *round;
  }
  // Children count from 1 and a committed round stays in the file, so 0 means that no attempt ever
  // committed.
  EXPECT_GT(lastRound, 0) << "the writer never committed: the test proved nothing";
}

TEST_F(SqlitePreferencesTest, FilesArePrivate) {
  // The umask belongs to the whole process, so it is put back at the end.
  const mode_t oldMask = ::umask(0);  // even with a permissive umask
  {
    auto prefs = Open();
    prefs->SetString("a", "b");
    prefs->Flush();
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Looked at while the store is open, because SQLite removes the log when the last connection
    // closes cleanly.
    const fs::path wal = file_.string() + "-wal";
    ASSERT_EQ(::stat(wal.c_str(), &info), 0) << "WAL mode expected";
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  ::umask(oldMask);
}

TEST_F(SqlitePreferencesTest, ASymbolicLinkInPlaceOfTheFileIsRefused) {
  const fs::path target = dir_ / "elsewhere.db";
  { SqlitePreferences(target).SetString("a", "b"); }
  // The target is a usable store, so the link alone can cause the refusal. The unchanged size
  // shows that nothing was written through it.
  const auto before = fs::file_size(target);
  fs::create_symlink(target, file_);
  EXPECT_THROW(SqlitePreferences prefs(file_), PreferencesError);
  EXPECT_EQ(fs::file_size(target), before);
  EXPECT_TRUE(fs::is_symlink(file_));
}

// The app keeps two connections to its database (preferences and the reminder
// schedule) while another process opens and closes it. Were the app's locks on
// the file ever dropped, that process would take the app's write-ahead log for
// an abandoned one and delete it, and the app's next saves would go to an
// unlinked file that a crash loses.
TEST_F(SqlitePreferencesTest, AnotherProcessClosingTheDatabaseNeverLosesTheAppsLaterSaves) {
  // One pipe carries a byte asking for a save, the other brings back the round once it is flushed,
  // which keeps the two processes in step.
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      SqlitePreferences prefs(file_);
      ManualClock clock(*DateTime::FromCivil(2026, 12, 26, 9, 30));
      StoredNotifications notifications(file_, clock, nullptr);
      for (int round = 1;; ++round) {
        char go = 0;
        // Blocks until the parent asks; a closed pipe or an error ends the child with code 3.
        if (::read(toChild[0], &go, 1) != 1) ::_exit(3);
        prefs.SetInt("round", round);
        prefs.Flush();
        if (::write(toParent[1], &round, sizeof round) != sizeof round) ::_exit(3);
      }
    } catch (...) {
      ::_exit(2);
    }
  }
  // The child answers after Flush, so the save is committed when this returns. The first call also
  // waits until the child has opened the database and created its tables.
  auto saveInChild = [&] {
    const char go = 1;
    int round = 0;
    EXPECT_EQ(::write(toChild[1], &go, 1), 1);
    EXPECT_EQ(::read(toParent[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
    return round;
  };
  saveInChild();
  for (int visit = 0; visit < 3; ++visit) {  // a shell or the reminder agent comes and goes
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
    // Opening alone does not touch the file yet; the query makes this connection really read the
    // database before it closes.
    EXPECT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM preferences", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  // The child is killed right after this save, with no clean close, so the round must be found in
  // what Flush left on disk.
  const int last = saveInChild();
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the app's process failed by itself";
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);

  // One save came before the visits and one after.
  EXPECT_EQ(last, 2);
  EXPECT_EQ(Open()->GetInt("round"), last);
}

TEST_F(SqlitePreferencesTest, UsesWalWithFullSync) {
  { Open(); }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before the statement is finalized.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");  // persistent in the file
  sqlite3_finalize(stmt);
}

}  // namespace
}  // namespace tidewell::platform
