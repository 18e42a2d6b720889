// The reminder agent: a program of its own beside the app's
// (`tidewell-reminder-agent --data-dir DIR`, also started by `tidewell
// --reminder-agent`) that shows a profile's reminders when they are due while
// the app is closed, and ends once none are left. One agent per profile.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tidewell {

namespace platform {
class Clock;
class DesktopNotifier;
class Log;
class StoredNotifications;
}  // namespace platform

// Runs the agent until no reminder is left; returns the exit status. Ends at
// once (status 0) when another agent already serves the profile.
int RunReminderAgent(const std::filesystem::path& dataDir);

// One look at the schedule at system time `now`: shows the due reminders, each
// at most once even when the agent is killed meanwhile, and drops stale ones. Returns when the next one is due; none when none is left.
std::optional<std::chrono::system_clock::time_point> DeliverDueReminders(platform::StoredNotifications& store,
                                                                         const platform::Clock& clock,
                                                                         platform::DesktopNotifier& desktop,
                                                                         platform::Log& log,
                                                                         std::chrono::system_clock::time_point now);

// The agent's program, beside the running one. Throws std::system_error when
// the running program cannot be found.
std::filesystem::path ReminderAgentProgram();

// Starts a program (arguments[0] is its path) in a session of its own, with
// its standard streams on /dev/null and none of our other open files.
// Throws std::system_error when it cannot be started.
pid_t StartDetached(std::vector<std::string> arguments);

// Starts agents as processes of their own, from the app.
class ReminderAgentLauncher {
 public:
  explicit ReminderAgentLauncher(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
  // Agents that are still running go on after the app.
  virtual ~ReminderAgentLauncher();
  ReminderAgentLauncher(const ReminderAgentLauncher&) = delete;
  ReminderAgentLauncher& operator=(const ReminderAgentLauncher&) = delete;

  // Starts an agent for the profile (it ends at once when one is running).
  // Throws std::system_error when the process cannot be started.
  virtual void Launch();

 private:
  void ReapEnded();
  std::filesystem::path dataDir_;
  std::vector<pid_t> agents_;
};

}  // namespace tidewell
