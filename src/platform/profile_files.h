// The files of a profile folder ($XDG_DATA_HOME/tidewell/<profile>/), named in
// this one place for the app, the headless runner and the reminder agent.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace tidewell::platform {

class ProfileFiles {
 public:
  explicit ProfileFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }
  // The preferences (an older version's saved game too), and the schedule of reminders.
  std::filesystem::path Preferences() const { return folder_ / "preferences.sqlite"; }
  // The saved game's two alternating files (see AlternatingFile).
  std::filesystem::path SavedGame(int copy) const { return folder_ / ("saved-game." + std::to_string(copy)); }
  std::filesystem::path Log() const { return folder_ / "log.txt"; }
  std::filesystem::path Analytics() const { return folder_ / "analytics.log"; }
  // Held by the one running app of the profile, for its whole life.
  std::filesystem::path AppLock() const { return folder_ / "app.lock"; }
  // Held by the one reminder agent that serves the profile.
  std::filesystem::path ReminderAgentLock() const { return folder_ / "reminder-agent.lock"; }
  std::filesystem::path Screenshots() const { return folder_ / "screenshots"; }
  // Beside the profile folders: one embedded online backend for every profile of the machine.
  std::filesystem::path OnlineBackend() const { return folder_.parent_path() / "backend.sqlite"; }
  // Beside it, the e-mails that backend sends: one .eml file per message.
  std::filesystem::path OnlineOutbox() const { return folder_.parent_path() / "outbox"; }
  // The signed-in account's session (0600): kept apart from the saved game, never logged.
  std::filesystem::path OnlineSession() const { return folder_ / "online_session.json"; }
  // A link a second launch hands to the running app (0600: a reset link is a secret).
  std::filesystem::path HandedOverLink() const { return folder_ / "handed-over-link"; }

 private:
  std::filesystem::path folder_;
};

}  // namespace tidewell::platform
