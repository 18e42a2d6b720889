#include "app/reminder_agent.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <ctime>

#include <fmt/format.h>

#include "app/process_lock.h"
#include "app/profile_folder.h"
#include "platform/clock.h"
#include "platform/dbus/dbus_desktop_notifier.h"
#include "platform/file_log.h"
#include "platform/log.h"
#include "platform/profile_files.h"
#include "platform/shared_module.h"
#include "platform/stored_notifications.h"

extern char** environ;

namespace tidewell {
namespace {

// The longest the agent sleeps: it then sees reminders cancelled meanwhile,
// and clock changes or a suspend, within a minute. A reminder scheduled
// meanwhile wakes it sooner (WAKE_SIGNAL).
constexpr auto LONGEST_SLEEP = std::chrono::seconds(60);
// Sent by an agent started while this one runs: the schedule has changed.
constexpr int WAKE_SIGNAL = SIGUSR1;

sigset_t WakeSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, WAKE_SIGNAL);
  return set;
}

// Keeps the wake signal blocked while it lives: it is then only ever taken by
// SleepUnlessWoken, never delivered (which would end the process).
class BlockedWakeSignal {
 public:
  BlockedWakeSignal() {
    const sigset_t wake = WakeSignalSet();
    ::sigprocmask(SIG_BLOCK, &wake, &previous_);
  }
  ~BlockedWakeSignal() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedWakeSignal(const BlockedWakeSignal&) = delete;
  BlockedWakeSignal& operator=(const BlockedWakeSignal&) = delete;

 private:
  sigset_t previous_;
};

// Sleeps for `duration`, or until another agent wakes this one.
void SleepUnlessWoken(std::chrono::system_clock::duration duration) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  const timespec timeout{static_cast<time_t>(seconds.count()),
                         static_cast<long>(std::chrono::nanoseconds(duration - seconds).count())};
  const sigset_t set = WakeSignalSet();
  ::sigtimedwait(&set, nullptr, &timeout);
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> DeliverDueReminders(platform::StoredNotifications& store,
                                                                         const platform::Clock& clock,
                                                                         platform::DesktopNotifier& desktop,
                                                                         platform::Log& log,
                                                                         std::chrono::system_clock::time_point now) {
  const platform::DueNotices selected = platform::SelectDue(store.Scheduled(), clock, now);
  for (const auto& notice : selected.stale) {
    if (!store.Drop(notice.id)) continue;
    log.Write(fmt::format("Reminder agent: dropped reminder {} of {}, a day overdue", notice.id,
                          notice.fireTime.IsoText()));
  }
  std::optional<std::chrono::system_clock::time_point> next = selected.next;
  for (const auto& notice : selected.due) {
    if (!store.TakeForShowing(notice.id)) continue;  // cancelled by the app meanwhile
    try {
      store.MarkShown(notice.id, desktop.Show(notice.title, notice.text));
    } catch (const platform::NotificationError& failure) {
      store.Release(notice.id);
      log.Write(fmt::format("Reminder agent: reminder {} not shown, trying again: {}", notice.id, failure.what()));
      next = now + LONGEST_SLEEP;
    }
  }
  return next;
}

int RunReminderAgent(const std::filesystem::path& dataDir) {
  // Started by the app, the agent has no terminal: its failures go to the profile's log.
  std::optional<platform::FileLog> log;
  try {
    CheckExistingProfile(dataDir);
    const platform::ProfileFiles files(dataDir);
    // Blocked before the lock is held, so a wake-up sent before the first sleep is kept.
    const BlockedWakeSignal blocked;
    const ProcessLock lock(files.ReminderAgentLock());
    if (!lock.Held()) {
      // The agent already serving the profile may be asleep past a reminder just scheduled.
      if (lock.Holder() > 0) ::kill(lock.Holder(), WAKE_SIGNAL);
      return 0;
    }
    log.emplace(files.Log());
    platform::SystemClock clock;
    platform::dbus::DbusDesktopNotifier desktop;
    platform::StoredNotifications store(files.Preferences(), clock, &desktop);
    store.SettleOldClaims();
    while (true) {
      const auto now = std::chrono::system_clock::now();
      const auto next = DeliverDueReminders(store, clock, desktop, *log, now);
      if (!next) return 0;
      SleepUnlessWoken(
          std::clamp<std::chrono::system_clock::duration>(*next - now, std::chrono::seconds(1), LONGEST_SLEEP));
    }
  } catch (const std::exception& failure) {
    if (log) log->Write(std::string("Reminder agent stopped: ") + failure.what());
    std::cerr << "tidewell reminder agent: " << failure.what() << '\n';
    return 1;
  }
}

ReminderAgentLauncher::~ReminderAgentLauncher() { ReapEnded(); }

pid_t StartDetached(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&files);
  posix_spawnattr_init(&attributes);
  // Nothing of ours is inherited (fonts, sockets, the window system, a pipe
  // the app was started with), so a pipeline ends when the app does.
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  // Its own session: closing the terminal or the app's process group leaves it running.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) throw std::system_error(rc, std::generic_category(), std::string("cannot start ") + arguments[0]);
  return pid;
}

std::filesystem::path ReminderAgentProgram() { return platform::BesideRunningProgram("tidewell-reminder-agent"); }

void ReminderAgentLauncher::Launch() {
  ReapEnded();
  agents_.push_back(StartDetached({ReminderAgentProgram().string(), "--data-dir", dataDir_.string()}));
}

void ReminderAgentLauncher::ReapEnded() {
  std::erase_if(agents_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace tidewell
