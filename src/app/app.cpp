#include "app/app.h"

#include <cstdlib>

#include "app/account_link.h"
#include "app/game_registry.h"
#include "core/main.h"
#include "app/reminder_agent.h"
#include "app/splash.h"

namespace tidewell {

namespace {
const std::filesystem::path& Prepared(const std::filesystem::path& dataDir) {
  // Notes and the log are private: a profile folder we make is the user's alone.
  if (std::filesystem::create_directories(dataDir))
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  return dataDir;
}

backend::ServiceOptions BackendOptions(const std::filesystem::path& assetDir) {
  backend::ServiceOptions options;
  options.nameBlocklist = backend::LoadBlocklist(assetDir / "data" / "display_name_blocklist.txt");
  return options;
}
}  // namespace

App::App(FrontEnd frontEnd, RunOptions options)
    : options_(std::move(options)),
      preferences_(Prepared(options_.dataDir) / "preferences.sqlite"),
      log_(options_.dataDir / "log.txt"),
      culture_(options_.culture.empty() ? platform::IcuCulture::DeviceCultureName() : options_.culture),
      random_(options_.seed.value_or(platform::StdRandom::DeviceSeed())),
      analytics_(options_.dataDir / "analytics.log", frontEnd.clock),
      transport_(BackendFile(options_.dataDir), Outbox(options_.dataDir), options_.dataDir.filename().string(),
                 BackendOptions(options_.assetDir)),
      auth_(transport_, mainThread_, options_.dataDir / "online_session.json"),
      database_(transport_, mainThread_, auth_),
      online_(transport_),
      notifications_(options_.dataDir / "preferences.sqlite", frontEnd.clock, frontEnd.desktopNotifier),
      reminderAgent_(frontEnd.reminderAgent),
      services_{frontEnd.clock, preferences_, culture_, log_, random_, frontEnd.device, frontEnd.audio,
                analytics_, online_, frontEnd.auth ? *frontEnd.auth : auth_,
                frontEnd.database ? *frontEnd.database : database_, mainThread_, notifications_, options_.dataDir} {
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
  if (closed_) return;
  engine_->RunFrame(deltaTime);
  LogOpenedLinkOutcome();
}

bool App::OpenLink(const std::string& url) {
  const std::optional<AccountLink> link = AccountLink::Parse(url);
  if (!link || link->kind != AccountLink::Kind::VERIFY) return false;
  log_.Write("Opening an email verification link");
  openedLink_ = auth_.ApplyVerificationLink(link->token);
  return true;
}

void App::LogOpenedLinkOutcome() {
  if (!openedLink_ || !openedLink_->IsCompleted()) return;
  if (openedLink_->IsFaulted()) {
    log_.Write("Email verification failed: " + openedLink_->Error().message);
  } else {
    log_.Write("Email address verified");
    // The verified flag of a user signed in here is taken in at once.
    if (auth_.CurrentUser()) auth_.ReloadCurrentUser();
  }
  openedLink_.reset();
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

std::filesystem::path App::BackendFile(const std::filesystem::path& dataDir) {
  return dataDir.parent_path() / "backend.sqlite";
}

std::filesystem::path App::Outbox(const std::filesystem::path& dataDir) { return dataDir.parent_path() / "outbox"; }

std::filesystem::path App::DefaultDataDir(std::string_view profile) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidewell" / profile;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tidewell" / profile;
}

}  // namespace tidewell
