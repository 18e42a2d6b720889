#include "app/reminder_agent.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/process_lock.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/stored_notifications.h"
#include "support/dates.h"
#include "support/memory_log.h"
#include "support/recording_notifications.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

using tidewell::testing::At;
namespace fs = std::filesystem;
using platform::DateTime;
using std::chrono::seconds;

class ReminderAgentTest : public ::testing::Test {
 protected:
  ReminderAgentTest() {
    store_ =
        std::make_unique<platform::StoredNotifications>(platform::ProfileFiles(dir_).Preferences(), clock_, nullptr);
    store_->RegisterChannel({"c", "c", "c", 3});
  }

  // Takes civil time for readable tests and converts it through the same clock that the store
  // uses. The clock itself stays at 9:30, as the moment of delivery is an argument.
  std::optional<std::chrono::system_clock::time_point> Deliver(DateTime now) {
    return DeliverDueReminders(*store_, clock_, desktop_, log_, clock_.ToSystemTime(now));
  }

  // Declared first so that UTC is in force before the other members are built, which keeps the
  // expected times the same on every machine.
  testing::ScopedTimeZone zone_{"UTC"};
  platform::ManualClock clock_{At(2026, 12, 26, 9, 30)};
  platform::RecordingDesktopNotifier desktop_;
  platform::MemoryLog log_;
  testing::TempDir folder_{"tidewell-agent"};
  const fs::path dir_ = folder_.Path();
  std::unique_ptr<platform::StoredNotifications> store_;
};

TEST_F(ReminderAgentTest, ShowsWhatIsDueAndSaysWhenToLookAgain) {
  store_->Schedule("c", "Tidewell Reminder!", "Yoga - Stretch", At(2026, 12, 26, 9, 0));
  const auto later = store_->Schedule("c", "Tidewell Reminder!", "Run", At(2026, 12, 26, 18, 0));

  // Yoga was due at 9:00 and is shown at 9:30; the answer is the time of the one still waiting,
  // 18:00.
  EXPECT_EQ(Deliver(At(2026, 12, 26, 9, 30)), clock_.ToSystemTime(At(2026, 12, 26, 18, 0)));
  ASSERT_EQ(desktop_.ShownNotices().size(), 1u);
  EXPECT_EQ(desktop_.ShownNotices()[0].title, "Tidewell Reminder!");
  EXPECT_EQ(desktop_.ShownNotices()[0].text, "Yoga - Stretch");
  // A shown reminder leaves the schedule, which is what keeps the later deliveries from repeating
  // it.
  ASSERT_EQ(store_->Scheduled().size(), 1u);
  EXPECT_EQ(store_->Scheduled()[0].id, later);

  Deliver(At(2026, 12, 26, 12, 0));  // nothing new is due: nothing shown twice
  EXPECT_EQ(desktop_.ShownNotices().size(), 1u);
  EXPECT_EQ(Deliver(At(2026, 12, 26, 18, 0)), std::nullopt);  // the last one: the agent may end
  EXPECT_EQ(desktop_.ShownNotices().size(), 2u);
}

TEST_F(ReminderAgentTest, KeepsAReminderTheDesktopCouldNotShow) {
  store_->Schedule("c", "t", "x", At(2026, 12, 26, 9, 0));
  desktop_.SetReachable(false);
  const auto now = At(2026, 12, 26, 9, 30);
  // With the desktop out of reach the next look is a minute away, although the reminder is already
  // overdue.
  EXPECT_EQ(Deliver(now), clock_.ToSystemTime(now) + seconds(60));
  EXPECT_EQ(store_->Scheduled().size(), 1u);
  EXPECT_TRUE(log_.Contains("not shown, trying again"));

  desktop_.SetReachable(true);
  EXPECT_EQ(Deliver(now.AddSeconds(60)), std::nullopt);
  EXPECT_EQ(desktop_.ShownNotices().size(), 1u);
}

TEST_F(ReminderAgentTest, DropsRemindersMoreThanADayOverdue) {
  // Six days overdue, well past the limit of one day, so it is neither shown nor kept for another
  // try.
  store_->Schedule("c", "old", "x", At(2026, 12, 20, 9, 0));
  EXPECT_EQ(Deliver(At(2026, 12, 26, 9, 30)), std::nullopt);
  EXPECT_TRUE(desktop_.ShownNotices().empty());
  EXPECT_TRUE(store_->Scheduled().empty());
  EXPECT_TRUE(log_.Contains("dropped reminder"));
}

TEST_F(ReminderAgentTest, EndsAtOnceWhenAnotherAgentServesTheProfile) {
  store_->Schedule("c", "t", "x", At(2026, 12, 26, 9, 0));
  const int fd = ::open(platform::ProfileFiles(dir_).ReminderAgentLock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  // flock belongs to the open file and not to the process, so the agent's own open of the same
  // file conflicts even though both run in this process.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // Finding another agent at work is a normal end, so the status is 0.
  EXPECT_EQ(RunReminderAgent(dir_), 0);
  ::close(fd);
  EXPECT_EQ(store_->Scheduled().size(), 1u);  // untouched
}

TEST_F(ReminderAgentTest, EndsWhenNothingIsScheduledOrThereIsNoProfile) {
  EXPECT_EQ(RunReminderAgent(dir_), 0);
  // A missing profile is a failure with status 1, unlike an empty schedule, which simply leaves
  // nothing to do.
  EXPECT_EQ(RunReminderAgent(dir_ / "missing"), 1);
}

// A desktop that writes each notice to a file the moment it is given one, so
// that what reached the screen is known even when the agent is killed.
class FileDesktop final : public platform::DesktopNotifier {
 public:
  // Append mode lets one agent after another add to the same file without overwriting what the
  // killed ones wrote.
  explicit FileDesktop(const fs::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)) {}
  ~FileDesktop() override { ::close(fd_); }
  platform::ShownId Show(std::string_view, std::string_view text) override {
    const std::string line = std::string(text) + '\n';
    // Written straight to the descriptor with no buffer that a kill could lose. A short write ends
    // the child with status 3, which the parent reports as the agent's own failure.
    if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
    return ++shown_;
  }
  void Close(platform::ShownId) override {}

 private:
  int fd_;
  platform::ShownId shown_ = 0;
};

TEST_F(ReminderAgentTest, AnAgentStartedWhileAnotherServesTheProfileWakesIt) {
  // The serving agent may sleep a minute; a reminder scheduled for sooner must not wait for it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t serving = ::fork();
  ASSERT_GE(serving, 0);
  if (serving == 0) {
    // The signal is blocked before the lock is taken and announced. If it comes before the wait
    // begins it stays pending, where otherwise its default action would kill the child.
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &wake, nullptr);
    const ProcessLock lock(platform::ProfileFiles(dir_).ReminderAgentLock());
    // Reports whether the lock was really obtained, so that the parent does not go on against an
    // agent that serves nothing.
    const char byte = lock.Held() ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    // Bounds the wait, so a missing wake-up ends in status 1 after ten seconds and not in a hang.
    const timespec patience{10, 0};
    ::_exit(::sigtimedwait(&wake, nullptr, &patience) == SIGUSR1 ? 0 : 1);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 1);
  // This agent finds the lock taken, signals the holder and ends with 0.
  EXPECT_EQ(RunReminderAgent(dir_), 0);
  int status = 0;
  ::waitpid(serving, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the serving agent was not woken";
}

TEST_F(ReminderAgentTest, KilledAtRandomDuringADeliveryItShowsNoReminderTwiceAndLeavesNoneClaimed) {
  constexpr int REMINDERS = 1000;
  for (int i = 0; i < REMINDERS; ++i) store_->Schedule("c", "Tidewell Reminder!", "r" + std::to_string(i), At(2026, 12, 26, 9, 0));
  const fs::path shownFile = dir_ / "shown.txt";
  const fs::path database = dir_ / "preferences.sqlite";
  // A fixed seed repeats the same series of delays, although where each kill lands still depends
  // on the machine.
  std::mt19937 random(11);
  int kills = 0;
  // Stops as soon as nothing is scheduled. The limit of 400 rounds keeps a delivery that makes no
  // progress from looping forever.
  for (int round = 0; round < 400 && !store_->Scheduled().empty(); ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens its own store because an SQLite connection must not be carried across a
    // fork. It leaves by _exit, so the fixture's destructors do not run and remove the folder that
    // the parent still uses.
    if (child == 0) {
      // A fresh agent, as the app would start it after the last one was killed.
      platform::StoredNotifications store(database, clock_, nullptr);
      // Runs before the delivery so that claims left behind by a killed agent are dealt with; the
      // count by state at the end expects none to remain.
      store.SettleOldClaims();
      FileDesktop desktop(shownFile);
      platform::MemoryLog log;
      DeliverDueReminders(store, clock_, desktop, log, clock_.ToSystemTime(At(2026, 12, 26, 9, 30)));
      ::_exit(0);
    }
    // A whole delivery takes about a second here: most agents die part-way.
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 150000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An agent may finish before the signal reaches it. It then has an exit status, which must be
    // 0, and does not count as killed.
    if (WIFSIGNALED(status)) {
      ++kills;
    } else {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the agent failed by itself";
    }
  }
  EXPECT_TRUE(store_->Scheduled().empty()) << "deliveries never finished";
  EXPECT_GT(kills, 0) << "no agent was killed: the test proved nothing";

  std::map<std::string, int> timesShown;
  std::ifstream shown(shownFile);
  for (std::string line; std::getline(shown, line);) ++timesShown[line];
  for (const auto& [text, times] : timesShown) EXPECT_EQ(times, 1) << text << " shown " << times << " times";
  // Only repeats are ruled out, not gaps: an agent killed between claiming a reminder and writing
  // it may leave it out of the file, so the count is not compared with 1000.
  EXPECT_GT(timesShown.size(), 0u);

  // The table is read directly, since a claimed row has to be told apart from a shown one.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &raw), SQLITE_OK);
  // Closes the database even if an assertion below returns early.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT state, count(*) FROM notifications GROUP BY state", -1, &stmt,
                               nullptr), SQLITE_OK);
  std::map<std::string, int> byState;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    byState[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
  sqlite3_finalize(stmt);
  // All 1000 rows must have reached the same end state, including those that were in hand when an
  // agent died.
  EXPECT_EQ(byState, (std::map<std::string, int>{{"shown", REMINDERS}}));  // none claimed, none scheduled
}

TEST_F(ReminderAgentTest, RefusesAFolderThatIsNoProfileAndWritesNothingThere) {
  testing::TempDir other{"tidewell-not-a-profile"};
  EXPECT_EQ(RunReminderAgent(other.Path()), 1);
  // Not even a lock file or an empty database may be left behind.
  EXPECT_TRUE(fs::is_empty(other.Path()));
}

// A pipe that a piped `scripts/run` hands the app must not be held open by the
// agent, or the pipeline would wait for the agent to end.
TEST(StartDetachedTest, TheProgramGetsOnlyStandardStreamsOnDevNull) {
  testing::TempDir folder{"tidewell-detached"};
  const fs::path report = folder.Path() / "fds";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // High numbers, which the shell's own pipes never reuse; no close-on-exec,
  // so a plain child would keep them.
  const int inherited[2] = {::fcntl(ends[0], F_DUPFD, 200), ::fcntl(ends[1], F_DUPFD, 200)};
  ::close(ends[0]);
  ::close(ends[1]);
  // The shell reports where its own descriptors lead. It writes through descriptor 9 to a file
  // because its standard output is expected to be /dev/null, and $$ keeps readlink looking at the
  // shell and not at itself.
  const std::string script = "exec 9>'" + report.string() + "'; for n in 0 1 2 " + std::to_string(inherited[0]) + " " +
                             std::to_string(inherited[1]) +
                             "; do t=$(readlink /proc/$$/fd/$n) || t=closed; echo \"$t\" >&9; done";
  const pid_t pid = StartDetached({"/bin/sh", "-c", script});
  int status = 0;
  // Waiting works because the returned id is that of a direct child. It also ensures that the
  // report is complete before it is read.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(inherited[0]);
  ::close(inherited[1]);
  ASSERT_TRUE(WIFEXITED(status));

  std::ifstream in(report);
  std::vector<std::string> seen;
  for (std::string line; std::getline(in, line);) seen.push_back(line);
  // In the order of the loop: descriptors 0, 1 and 2, then both ends of the inherited pipe.
  EXPECT_EQ(seen, (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null", "closed", "closed"}));
}

TEST(StartDetachedTest, AProgramThatCannotStartIsAnError) {
  // The failure to execute has to reach the caller as an exception and not only show as the exit
  // status of a child.
  EXPECT_THROW(StartDetached({"/nonexistent/tidewell"}), std::system_error);
}

}  // namespace
}  // namespace tidewell
