#include "app/app.h"

#include <cstdlib>
#include <fstream>
#include <utility>

#include "app/account_link.h"
#include "app/game_registry.h"
#include "app/profile_folder.h"
#include "app/reminder_agent.h"
#include "app/splash.h"
#include "core/main.h"
#include "core/save_error_screen.h"
#include "core/state_store.h"
#include "online/password_reset.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/server_transport.h"
#include "settings/app_settings.h"

namespace tidewell {

namespace {
// A run starts with clean statics and this build's settings, read before the
// online service is set up, since its mail carries the configured links.
const AppSettings& StartSettings(const std::filesystem::path& assetDir, platform::Log& log) {
  ResetGameStatics();
  AppSettings::Load(assetDir / "data" / "settings.json", log);
  return AppSettings::Current();
}

backend::ServiceOptions BackendOptions(const std::filesystem::path& assetDir, const AppSettings& settings) {
  backend::ServiceOptions options;
  options.nameBlocklist = backend::LoadBlocklist(assetDir / "data" / "display_name_blocklist.txt");
  options.linkBase = settings.links.accountLinkBase;
  return options;
}

// The server of the settings when one is set, else the service inside the app.
std::unique_ptr<platform::OnlineTransport> OnlineTransport(const RunOptions& options,
                                                           const platform::ProfileFiles& files, platform::Log& log) {
  // Resetting the statics and loading the settings happen as part of choosing the transport, so
  // whatever reads AppSettings::Current() during construction must be initialised after
  // transport_.
  const AppSettings& settings = StartSettings(options.assetDir, log);
  if (!settings.online.server.empty()) return platform::OpenServerTransport(settings.online.server, log);
  return std::make_unique<backend::EmbeddedTransport>(files.OnlineBackend(), files.OnlineOutbox(),
                                                      options.dataDir.filename().string(),
                                                      BackendOptions(options.assetDir, settings));
}

// Notes and the log are private: the profile folder is the user's alone.
ProfileLock TakeProfile(RunOptions& options) {
  PrepareProfileFolder(options.dataDir);
  // A lock the caller already holds is moved out and the option left empty, so the lock has one
  // owner; otherwise a new one is taken.
  if (options.lock) return std::move(*std::exchange(options.lock, std::nullopt));
  return ProfileLock(options.dataDir);
}

std::filesystem::path HomeDir() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

// A variable set to nothing counts as unset. With XDG_CACHE_HOME empty and HOME=/home/me, a
// fallback of ".cache" gives /home/me/.cache.
std::filesystem::path XdgDir(const char* variable, const std::filesystem::path& fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? std::filesystem::path(value) : HomeDir() / fallback;
}
}  // namespace

// Stands in for the profile's database when it cannot be opened: only the
// error screen runs then, which touches no store; any other use fails.
class App::UnopenedDatabase final : public platform::Preferences, public platform::Notifications {
 public:
  explicit UnopenedDatabase(std::string reason) : reason_(std::move(reason)) {}
  std::optional<std::string> GetString(std::string_view) const override { Refuse(); }
  std::optional<int> GetInt(std::string_view) const override { Refuse(); }
  void SetString(std::string_view, std::string_view) override { Refuse(); }
  void SetInt(std::string_view, int) override { Refuse(); }
  bool Has(std::string_view) const override { Refuse(); }
  void Delete(std::string_view) override { Refuse(); }
  void Flush() override { Refuse(); }
  void RegisterChannel(const platform::NotificationChannel&) override { Refuse(); }
  platform::NotificationId Schedule(std::string_view, std::string_view, std::string_view,
                                    platform::DateTime) override {
    Refuse();
  }
  void Cancel(platform::NotificationId) override { Refuse(); }
  void ClearShown() override { Refuse(); }
  std::vector<platform::ScheduledNotice> Scheduled() const override { Refuse(); }

 private:
  // Being [[noreturn]], it lets the overrides that have a result end without a return statement.
  [[noreturn]] void Refuse() const { throw platform::PreferencesError("the saved game is not open: " + reason_, reason_); }
  std::string reason_;
};

// Runs inside the initialiser of services_ and fills other members on the way, so those must be
// declared before services_; a member initialised later would lose what is stored here.
platform::Preferences& App::OpenDatabase(const platform::Clock& clock, platform::DesktopNotifier* desktopNotifier) {
  const auto file = files_.Preferences();
  std::string reason;
  try {
    preferences_ = std::make_unique<platform::ProfilePreferences>(files_, StateStore::PLAYERPREF_STATE);
    // The reminders are kept in the same file as the preferences. If they fail to open, the
    // preferences opened just above are given up too, so the game never runs on half a store.
    storedNotifications_ = std::make_unique<platform::StoredNotifications>(file, clock, desktopNotifier,
                                                                           platform::SqlitePreferences::BUSY_TIMEOUT);
    return *preferences_;
  } catch (const platform::PreferencesError& failure) {
    log_.Write(std::string("The saved game cannot be loaded: ") + failure.what());
    // The log gets the whole message, the error screen the bare reason where there is one.
    reason = failure.Reason().empty() ? failure.what() : failure.Reason();
  } catch (const platform::NotificationError& failure) {
    log_.Write(std::string("The saved game cannot be loaded: ") + failure.what());
    reason = failure.Reason().empty() ? failure.what() : failure.Reason();
  }
  // Closed again at once, having written nothing.
  storedNotifications_.reset();
  // Still set only if the reminders were what failed; a failed preferences store was never
  // assigned.
  preferences_.reset();
  unopened_ = std::make_unique<UnopenedDatabase>(reason);
  // The constructor looks at this to choose the error screen instead of the game.
  openProblem_ = SaveProblem{reason, file};
  return *unopened_;
}

// The profile's stored reminders, as the game sees them. One due soon while
// the app runs starts the reminder agent at once, which shows it on time;
// the others wait for the agent started when the app goes away.
class App::ReminderDelivery final : public platform::Notifications {
 public:
  // Sooner than the agent started at the next pause would look again.
  static constexpr double SOON_SECONDS = 60;

  // Only keeps the reference: it is created before services_ exists, so the app may be used from
  // the first call on, not here.
  explicit ReminderDelivery(App& app) : app_(app) {}
  void RegisterChannel(const platform::NotificationChannel& channel) override {
    app_.NotificationStore().RegisterChannel(channel);
  }
  platform::NotificationId Schedule(std::string_view channelId, std::string_view title, std::string_view text,
                                    platform::DateTime fireTime) override {
    const platform::NotificationId id = app_.NotificationStore().Schedule(channelId, title, text, fireTime);
    // Stored first, so that the agent finds the reminder when it starts. At 09:30:00 a reminder
    // for 09:31:00 or earlier, even one already past, starts the agent; one for 09:31:01 waits.
    if (fireTime <= app_.services_.clock.Now().AddSeconds(SOON_SECONDS)) app_.StartReminderAgent();
    return id;
  }
  void Cancel(platform::NotificationId id) override { app_.NotificationStore().Cancel(id); }
  void ClearShown() override { app_.NotificationStore().ClearShown(); }
  std::vector<platform::ScheduledNotice> Scheduled() const override { return app_.NotificationStore().Scheduled(); }

 private:
  App& app_;
};

platform::Notifications& App::NotificationStore() {
  return storedNotifications_ ? static_cast<platform::Notifications&>(*storedNotifications_) : *unopened_;
}

// Members are initialised in the order the class declares them, which has to agree with the
// dependencies here: the options first, then the lock before the profile's files are used. A
// service the front end leaves unset is replaced by the app's own. review_ reads
// services_.preferences and so comes after services_, which until then may hold it but not use it.
// The scene is passed as a function because the engine does not exist yet.
App::App(FrontEnd frontEnd, RunOptions options)
    : options_(std::move(options)),
      lock_(TakeProfile(options_)),
      files_(options_.dataDir),
      log_(files_.Log()),
      culture_(options_.culture.empty() ? platform::IcuCulture::DeviceCultureName() : options_.culture),
      random_(options_.seed.value_or(platform::StdRandom::DeviceSeed())),
      analytics_(files_.Analytics(), frontEnd.clock),
      transport_(OnlineTransport(options_, files_, log_)),
      auth_(*transport_, mainThread_, files_.OnlineSession()),
      database_(*transport_, mainThread_, auth_),
      online_(*transport_),
      clipboard_(frontEnd.clipboard ? *frontEnd.clipboard : ownClipboard_),
      links_(frontEnd.links ? *frontEnd.links : keptLinks_),
      ads_(mainThread_, frontEnd.adLoader ? *frontEnd.adLoader : timedAdLoader_, log_, [this] { return SceneShown(); }),
      share_(clipboard_, links_, [this] { return SceneShown(); },
             options_.picturesDir.empty() ? options_.dataDir / "Pictures" : options_.picturesDir),
      screenCapture_(options_.assetDir / "images"),
      reminderAgent_(frontEnd.reminderAgent),
      reminderDelivery_(std::make_unique<ReminderDelivery>(*this)),
      services_{frontEnd.clock,
                OpenDatabase(frontEnd.clock, frontEnd.desktopNotifier),
                culture_,
                log_,
                random_,
                frontEnd.device,
                frontEnd.audio,
                analytics_,
                online_,
                frontEnd.auth ? *frontEnd.auth : auth_,
                frontEnd.database ? *frontEnd.database : database_,
                mainThread_,
                *reminderDelivery_,
                frontEnd.ads ? *frontEnd.ads : ads_,
                review_,
                share_,
                screenCapture_,
                clipboard_,
                links_,
                options_.dataDir,
                options_.cacheDir.empty() ? options_.dataDir / "cache" : options_.cacheDir},
      review_(services_.preferences, frontEnd.clock, links_, [this] { return SceneShown(); },
              [] { return AppSettings::Current().links.appPage; }) {
  RegisterGameHandlers(handlers_);
  const auto screens = options_.assetDir / "scene";
  const auto errorScreen = screens / "save_error.json";
  if (openProblem_) {
    // Set before the engine is built, so the error screen can find it; LoadProblem() reads the
    // same static.
    SaveErrorScreen::problem = openProblem_;
    engine_ = std::make_unique<platform::Engine>(services_, handlers_, std::vector{errorScreen});
    return;
  }
  // In this order of screen numbers: Splash::MAIN_SCREEN and SaveErrorScreen::SCREEN.
  engine_ = std::make_unique<platform::Engine>(
      services_, handlers_, std::vector{screens / "splash.json", screens / "main.json", errorScreen});
}

// The pause steps need the engine, so closing comes first. The engine goes while the services it
// refers to are still alive, and the statics are cleared last, so a later App in the same process
// starts afresh.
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

// False means the text is no account link. A reset link is handed over at once, while a
// verification runs on and its outcome is picked up by a later RunFrame().
bool App::OpenLink(const std::string& url) {
  const std::optional<AccountLink> link = AccountLink::Parse(url, AppSettings::Current().links.accountLinkBase);
  if (!link) return false;
  if (link->kind == AccountLink::Kind::RESET) {
    log_.Write("Opening a password reset link");
    PasswordReset::Open(link->token);
    return true;
  }
  log_.Write("Opening an email verification link");
  openedLink_ = auth_.ApplyVerificationLink(link->token);
  return true;
}

void App::LogOpenedLinkOutcome() {
  // Polled after each frame; returns until the verification has ended, so the frame never waits
  // for it.
  if (!openedLink_ || !openedLink_->IsCompleted()) return;
  if (openedLink_->IsFaulted()) {
    log_.Write("Email verification failed: " + openedLink_->Error().message);
  } else {
    log_.Write("Email address verified");
    // The verified flag of a user signed in here is taken in at once.
    if (auth_.CurrentUser()) auth_.ReloadCurrentUser();
  }
  // Dropped once reported, or the outcome would be logged again every frame.
  openedLink_.reset();
}

void App::Pause(bool paused) {
  // Repeating the current state does nothing, so the pause steps run once for each real change.
  if (closed_ || paused_ == paused) return;
  paused_ = paused;
  engine_->SetPaused(paused);
  if (paused) StartReminderAgentIfPending();
}

// The pause steps have just scheduled what is due while the app is away.
void App::StartReminderAgentIfPending() {
  if (!reminderAgent_ || LoadProblem()) return;  // no saved game, no schedule of its reminders
  try {
    // Reading the schedule can throw as well as launching. It is caught here because the
    // destructor pauses too, and an exception leaving a destructor ends the program.
    if (!services_.notifications.Scheduled().empty()) StartReminderAgent();
  } catch (const std::exception& failure) {
    log_.Write(std::string("Reminder agent not started: ") + failure.what());
  }
}

// An agent already serving the profile lets the new one end at once.
void App::StartReminderAgent() {
  if (!reminderAgent_) return;
  try {
    // A failed launch is only logged: Schedule() calls this after storing a reminder and must
    // still return its id.
    reminderAgent_->Launch();
  } catch (const std::exception& failure) {
    log_.Write(std::string("Reminder agent not started: ") + failure.what());
  }
}

void App::Close() {
  if (closed_) return;
  // Has to come before closed_ is set, since Pause() ignores a closed app. If the app is already
  // paused, the steps are not run a second time.
  Pause(true);
  closed_ = true;
}

// Null before the engine is built and after the destructor has dropped it, so users of the scene
// function must expect that.
platform::Scene* App::SceneShown() { return engine_ ? &engine_->CurrentScene() : nullptr; }

// Reads the screen's static, not openProblem_, so a problem recorded there after the database
// opened counts too.
const std::optional<SaveProblem>& App::LoadProblem() const { return SaveErrorScreen::problem; }

bool App::StartupFinished() const {
  // Reaching the main screen is not enough, as its own start-up goes on after it is shown.
  return engine_->CurrentScreen() == Splash::MAIN_SCREEN && Main::StartupFinished();
}

std::filesystem::path App::DefaultDataDir(std::string_view profile) {
  // With XDG_DATA_HOME=/data the profile "default" is kept in /data/tidewell/default; without it
  // and with HOME=/home/me, in /home/me/.local/share/tidewell/default.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidewell" / profile;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tidewell" / profile;
}

std::filesystem::path App::DefaultCacheDir(std::string_view profile) {
  return XdgDir("XDG_CACHE_HOME", ".cache") / "tidewell" / profile;
}

// A missing or unreadable file yields no lines, which leads to the fallback at the end.
std::filesystem::path App::PicturesDir() {
  // user-dirs.dirs holds lines such as XDG_PICTURES_DIR="$HOME/Bilder".
  std::ifstream dirs(XdgDir("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(KEY) || !line.ends_with('"')) continue;
    // Cuts off the 18 characters of KEY and the closing quote: the 31 characters of the line above
    // leave 12, "$HOME/Bilder".
    std::string folder = line.substr(KEY.size(), line.size() - KEY.size() - 1);
    // The 5 is the length of "$HOME", so with HOME=/home/me this becomes /home/me/Bilder.
    if (folder.starts_with("$HOME")) folder = HomeDir().string() + folder.substr(5);
    // The first absolute path wins. A relative one is passed over and the search goes on, which
    // also happens to "$HOME/Bilder" when HOME is unset and it becomes "./Bilder".
    if (folder.starts_with('/')) return folder;
  }
  return HomeDir() / "Pictures";
}

}  // namespace tidewell
