// A saved game that cannot be opened or read: the app shows the error screen
// and nothing else, and the file stays byte for byte as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "core/save_error_screen.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/scene_error.h"
#include "platform/sha256.h"
#include "platform/sqlite_preferences.h"
#include "platform/stored_notifications.h"
#include "support/fault_vfs.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Every file of the database (with its side files) and the digest of what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& profile) {
  // Keyed by file name, so two snapshots differ when a side file appears, vanishes or changes its
  // bytes, not just when the main file does.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(profile)) {
    const std::string name = entry.path().filename().string();
    // The prefix also takes in side files such as the rollback journal, and leaves anything else
    // the app puts in the profile out of the comparison.
    if (!name.starts_with("preferences.sqlite")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    // A folder has no bytes to stream, so it is recorded by a marker alone and its contents are
    // not compared.
    if (entry.is_regular_file()) bytes << in.rdbuf();
    files[name] = entry.is_directory() ? "(folder)" : platform::Sha256Hex(bytes.str());
  }
  return files;
}

// A database as the app leaves it, holding `state`.
void StoreState(const fs::path& database, const std::string& state) {
  platform::SqlitePreferences preferences(database);  // first, as in the app: its table is on page 2
  platform::ManualClock clock(*platform::DateTime::FromCivil(2026, 12, 26, 9, 30));
  platform::StoredNotifications notifications(database, clock, nullptr);
  preferences.SetString("STATE", state);
  // Callers digest the file or overwrite bytes in it as soon as this returns, so the state must
  // have left memory by then.
  preferences.Flush();
}

class SaveErrorTest : public ::testing::Test {
 protected:
  // Starts the app and runs it past where the main screen would have started.
  void Start() {
    // The app takes its time from the manual clock, and each turn of the loop below moves clock
    // and frame by the same step: 120 frames of 1/60 s make two seconds.
    app = std::make_unique<App>(FrontEnd{clock, device, audio},
                                RunOptions{profile, TIDEWELL_SOURCE_DIR "/assets", "en-US", 1});
    for (int frame = 0; frame < 120; ++frame) {
      clock.Advance(1.0 / 60);
      app->RunFrame(1.0 / 60);
    }
  }
  std::string Text(const std::string& path) {
    return app->CurrentScene().Find("Canvas/SaveError/" + path).Get<platform::Text>().text;
  }
  // The first assertion guards the dereference after it; when it fails it leaves this helper, not
  // the calling test. Looking up an object that is absent throws, which is how the last check
  // proves that the main scene was not loaded.
  void ExpectTheErrorScreen(const std::string& reason) {
    ASSERT_TRUE(app->LoadProblem());
    EXPECT_EQ(app->LoadProblem()->reason, reason);
    EXPECT_EQ(Text("Reason"), "Reason: " + reason);
    EXPECT_EQ(Text("Path"), database.string());
    EXPECT_THAT(Text("Advice"), HasSubstr("Nothing in the file has been changed"));
    EXPECT_FALSE(app->StartupFinished());
    EXPECT_THROW(app->CurrentScene().Find("MainScript"), platform::SceneError) << "the game must not run";
  }

  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  HeadlessDevice device;
  RecordingAudio audio;
  testing::TempDir folder{"tidewell-save-error"};
  // These members only form paths. Each test creates the profile folder itself, and may put
  // something other than a file at the database path.
  fs::path profile = folder.Path() / "default";
  fs::path database = profile / "preferences.sqlite";
  // Declared last and so destroyed first, while the clock, device and audio it was started with
  // still exist. Tests reset it earlier, so that whatever closing the app writes is in their
  // second snapshot.
  std::unique_ptr<App> app;
};

TEST_F(SaveErrorTest, ABrokenDatabaseShowsTheErrorScreenAndTheFileIsUnchanged) {
  struct Case {
    const char* what;
    // Receives a path whose parent folder exists but at which nothing stands yet.
    std::function<void(const fs::path& database)> breakIt;
    const char* reason;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& file) { std::ofstream(file) << "these are no database pages, only words\n"; },
       "the save file is damaged"},
      {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); },
       "a folder stands where the save file should be"},
      {"a damaged page",
       [](const fs::path& file) {
         StoreState(file, R"({"coins":12,"bunnyName":"Clover"})");
         // Page 2 holds the preferences table: a page type that does not exist.
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite counts pages from 1, so with pages of 4096 bytes page 2 begins at offset 4096,
         // and its first byte is the page type. Page 1 with the file header stays whole: the file
         // still passes for a database, and the damage shows when the table is read.
         bytes.seekp(4096);
         bytes.put('\x7f');
       },
       "the save file is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(profile);
    c.breakIt(database);
    const auto before = Snapshot(profile);
    Start();
    ExpectTheErrorScreen(c.reason);
    app.reset();
    EXPECT_EQ(Snapshot(profile), before);
    // The next case needs an empty place: creating a folder would fail where the file of the case
    // before still stood.
    fs::remove_all(profile);
  }
}

TEST_F(SaveErrorTest, ADatabaseLockedByAnotherProgramShowsTheErrorScreen) {
  fs::create_directories(profile);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &raw), SQLITE_OK);
  // Closing the connection at the end of the test rolls back its open transaction and releases the
  // lock, before the fixture's folder goes.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
  // Another program's database, in the journal mode that locks readers out too.
  ASSERT_EQ(sqlite3_exec(other.get(), "PRAGMA journal_mode = DELETE; CREATE TABLE t (x)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Must come before the lock is taken: on POSIX systems, closing any descriptor of a file drops
  // the locks the process holds on it, and Snapshot opens and closes this one. The row inserted
  // next stays uncommitted, so the main file should still match.
  const auto before = Snapshot(profile);
  ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE; INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  Start();
  ExpectTheErrorScreen("another program is holding the save file");
  app.reset();
  std::map<std::string, std::string> after = Snapshot(profile);
  after.erase("preferences.sqlite-journal");  // the other program's own
  EXPECT_EQ(after, before);
}

TEST_F(SaveErrorTest, ADiskTooFullToKeepAnUnreadableSaveAsideShowsTheErrorScreen) {
  fs::create_directories(profile);
  // The closing brace is missing, so the database itself is sound but the state in it does not
  // parse.
  StoreState(database, "{\"coins\": \"lots\"");
  const auto before = Snapshot(profile);
  {
    // Set up after the save is stored, so that write still succeeds. The app is reset inside this
    // block because its connections must close while the file system they were opened on exists.
    testing::FaultVfs disk;
    disk.SetDiskFull(true);
    Start();
    ExpectTheErrorScreen("the disk is full");
    app.reset();
  }
  EXPECT_EQ(Snapshot(profile), before);
}

TEST_F(SaveErrorTest, TheErrorScreensButtonClosesTheApp) {
  // Creates the profile and, inside it, a folder where the save should be, which is enough to
  // bring up the error screen.
  fs::create_directories(database);
  Start();
  app->CurrentScene().Find("Canvas/SaveError/Quit").Get<platform::Button>().Click();
  EXPECT_TRUE(device.QuitRequested());
}

// Root may read any file: the user without permission is played by a child
// process that has given up root.
TEST_F(SaveErrorTest, ADatabaseTheUserMayNotReadShowsTheErrorScreen) {
  fs::create_directories(profile);
  StoreState(database, R"({"coins":12})");
  ::chmod(database.c_str(), 0600);
  const auto before = Snapshot(profile);
  constexpr uid_t NOBODY = 65534;
  // As root, the child's new user gets the profile folder and may pass through its parent, but the
  // database stays root's with mode 0600. Without root, mode 0 shuts out even the owner.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chown(profile.c_str(), NOBODY, NOBODY), 0);
  } else {
    ::chmod(database.c_str(), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(3);
    Start();
    // A failed expectation in the child would not reach the parent's test result, so the outcome
    // is gathered here and handed over as the exit status.
    const bool shown = app->LoadProblem() && app->LoadProblem()->reason == "Tidewell is not allowed to open the save file" &&
                       Text("Path") == database.string();
    // _exit runs no destructors, so the app is closed by hand; in return the child does not remove
    // the temporary folder the parent still needs.
    app.reset();
    ::_exit(shown ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error screen with that reason, 3: could not give up root";
  ::chmod(database.c_str(), 0600);
  // Readable again for its owner, the file can be digested; the mode is not part of a snapshot.
  EXPECT_EQ(Snapshot(profile), before);
}

}  // namespace
}  // namespace tidewell
