#include "app/app.h"

#include <cstdlib>
#include <utility>

#include "app/game_registry.h"
#include "app/profile_files.h"
#include "app/profile_folder.h"
#include "core/main.h"
#include "app/reminder_agent.h"
#include "app/splash.h"

namespace tidewell {

namespace {
// Notes and the log are private: the profile folder is the user's alone.
ProfileLock TakeProfile(RunOptions& options) {
  PrepareProfileFolder(options.dataDir);
  if (options.lock) return std::move(*std::exchange(options.lock, std::nullopt));
  return ProfileLock(options.dataDir);
}
}  // namespace

App::App(FrontEnd frontEnd, RunOptions options)
    : options_(std::move(options)),
      lock_(TakeProfile(options_)),
      preferences_(options_.dataDir / PROFILE_DATABASE),
      log_(options_.dataDir / PROFILE_LOG),
      culture_(options_.culture.empty() ? platform::IcuCulture::DeviceCultureName() : options_.culture),
      random_(options_.seed.value_or(platform::StdRandom::DeviceSeed())),
      analytics_(options_.dataDir / PROFILE_ANALYTICS, frontEnd.clock),
      online_(options_.dataDir.parent_path() / MACHINE_BACKEND),
      notifications_(options_.dataDir / PROFILE_DATABASE, frontEnd.clock, frontEnd.desktopNotifier,
                     platform::SqlitePreferences::BUSY_TIMEOUT),
      reminderAgent_(frontEnd.reminderAgent),
      services_{frontEnd.clock, preferences_, culture_, log_, random_, frontEnd.device, frontEnd.audio,
                analytics_, online_, mainThread_, notifications_, options_.dataDir} {
  ResetGameStatics();
  RegisterGameHandlers(handlers_);
  const auto screens = options_.assetDir / "scene";
  engine_ = std::make_unique<platform::Engine>(
      services_, handlers_, std::vector<std::filesystem::path>{screens / "splash.json", screens / "main.json"});
}

App::~App() {
  Close();
  engine_.reset();
  ResetGameStatics();
}

void App::RunFrame(double deltaTime) {
  if (!closed_) engine_->RunFrame(deltaTime);
}

void App::Pause(bool paused) {
  if (closed_ || paused_ == paused) return;
  paused_ = paused;
  engine_->SetPaused(paused);
  if (paused) StartReminderAgentIfPending();
}

// The pause steps have just scheduled what is due while the app is away.
void App::StartReminderAgentIfPending() {
  if (!reminderAgent_) return;
  try {
    if (!notifications_.Scheduled().empty()) reminderAgent_->Launch();
  } catch (const std::exception& failure) {
    log_.Write(std::string("Reminder agent not started: ") + failure.what());
  }
}

void App::Close() {
  if (closed_) return;
  Pause(true);
  closed_ = true;
}

bool App::StartupFinished() const {
  return engine_->CurrentScreen() == Splash::MAIN_SCREEN && Main::StartupFinished();
}

std::filesystem::path App::DefaultDataDir(std::string_view profile) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidewell" / profile;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tidewell" / profile;
}

}  // namespace tidewell
