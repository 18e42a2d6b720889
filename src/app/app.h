// One run of the app: the platform services of a profile, the screens and the
// frame loop. The front end (desktop window or headless runner) supplies the
// clock, the device and the sound output, and drives the frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_front_end.h"
#include "app/profile_lock.h"
#include "backend/embedded_transport.h"
#include "core/save_error_screen.h"
#include "platform/embedded_online_services.h"
#include "platform/desktop/drawing_module.h"
#include "platform/engine.h"
#include "platform/file_log.h"
#include "platform/handler_registry.h"
#include "platform/house_ads.h"
#include "platform/icu_culture.h"
#include "platform/in_app_review.h"
#include "platform/local_analytics.h"
#include "platform/main_thread_queue.h"
#include "platform/profile_files.h"
#include "platform/service_auth.h"
#include "platform/service_database.h"
#include "platform/services.h"
#include "platform/share_dialog.h"
#include "platform/profile_preferences.h"
#include "platform/sqlite_preferences.h"
#include "platform/std_random.h"
#include "platform/stored_notifications.h"

namespace tidewell {

class ReminderAgentLauncher;

struct FrontEnd {
  platform::Clock& clock;
  platform::Device& device;
  platform::AudioOutput& audio;
  // None: reminders are kept but never shown (the headless runner).
  platform::DesktopNotifier* desktopNotifier = nullptr;
  // None: no agent shows reminders after the app has gone to the background.
  ReminderAgentLauncher* reminderAgent = nullptr;
  // None: a clipboard of the app's own, and links kept instead of opened (tests, benchmarks).
  platform::Clipboard* clipboard = nullptr;
  platform::LinkOpener* links = nullptr;
  // None: the house ads (ads of the app's own), loaded by `adLoader`, or
  // after a short real wait when that is none too.
  platform::Ads* ads = nullptr;
  platform::AdLoader* adLoader = nullptr;
  // None: the embedded online service; tests put scripted ones in its place.
  platform::Auth* auth = nullptr;
  platform::OnlineDatabase* database = nullptr;
  // None: the screen is drawn for a capture through the drawing module beside the program.
  platform::ScreenCapture* screenCapture = nullptr;
};

struct RunOptions {
  std::filesystem::path dataDir;   // the profile folder; created if missing
  std::filesystem::path assetDir;  // screen data, images, sounds
  std::string culture;             // empty: the device's culture
  std::optional<std::uint32_t> seed;
  // The profile's lock when the front end has taken it already; else the app takes it.
  std::optional<ProfileLock> lock = std::nullopt;
  std::filesystem::path cacheDir = {};     // empty: "cache" in the profile folder
  std::filesystem::path picturesDir = {};  // where shared pictures go; empty: "Pictures" in the profile folder
};

class App {
 public:
  // Opens the profile and shows the splash screen; holds the profile's lock
  // until it is destroyed. Throws ProfileInUse when another app has the
  // profile, or another error when the profile cannot be opened or the screen
  // data cannot be loaded.
  App(FrontEnd frontEnd, RunOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void RunFrame(double deltaTime);
  void Pause(bool paused);
  // The app is being closed: its pause steps run; no frame runs after this.
  void Close();
  // The app is dropped before it ever ran (its window did not open): it goes
  // without pause steps, so nothing is saved and no reminder agent starts.
  void Discard() { closed_ = true; }

  // Opens a link of the online service's e-mails, once the main screen has
  // started. A verification link is applied at once and its outcome logged; a
  // reset link shows the page that sets a new password. False for a link that
  // is not one of ours.
  bool OpenLink(const std::string& url);

  // The main screen has run its start-up.
  bool StartupFinished() const;
  // Why the saved game could not be loaded (its database would not open, or
  // not be read): the error screen is shown then instead of the game.
  const std::optional<SaveProblem>& LoadProblem() const;
  // Blocks until work started on other threads during start-up has posted its
  // results; the next frame then runs them.
  void WaitForBackgroundWork() { transport_->WaitIdle(); }

  platform::Engine& GetEngine() { return *engine_; }
  platform::Scene& CurrentScene() { return engine_->CurrentScene(); }
  platform::Services& GetServices() { return services_; }
  const platform::LocalAnalytics& Analytics() const { return analytics_; }
  const platform::DialogShareSheet& ShareSheet() const { return share_; }

  // $XDG_DATA_HOME/tidewell/<profile>, else ~/.local/share/tidewell/<profile>.
  static std::filesystem::path DefaultDataDir(std::string_view profile);
  // $XDG_CACHE_HOME/tidewell/<profile>, else ~/.cache/tidewell/<profile>.
  static std::filesystem::path DefaultCacheDir(std::string_view profile);
  // The user's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs), else ~/Pictures.
  static std::filesystem::path PicturesDir();

 private:
  class UnopenedDatabase;
  class ReminderDelivery;
  // Opens the stores kept in the profile's database and returns the
  // preferences; when they cannot be opened, records the problem and leaves an
  // UnopenedDatabase in their place.
  platform::Preferences& OpenDatabase(const platform::Clock& clock, platform::DesktopNotifier* desktopNotifier);
  platform::Notifications& NotificationStore();

  RunOptions options_;
  ProfileLock lock_;  // first: nothing of the profile is opened without it
  platform::ProfileFiles files_;
  platform::MainThreadQueue mainThread_;
  platform::FileLog log_;
  platform::IcuCulture culture_;
  platform::StdRandom random_;
  platform::LocalAnalytics analytics_;
  std::unique_ptr<platform::OnlineTransport> transport_;  // before its users, which it outlives
  platform::ServiceAuth auth_;
  platform::ServiceDatabase database_;
  platform::EmbeddedOnlineServices online_;
  std::unique_ptr<platform::ProfilePreferences> preferences_;
  std::unique_ptr<platform::StoredNotifications> storedNotifications_;
  std::unique_ptr<UnopenedDatabase> unopened_;
  std::optional<SaveProblem> openProblem_;
  RecordingClipboard ownClipboard_;
  RecordingLinks keptLinks_;
  platform::Clipboard& clipboard_;
  platform::LinkOpener& links_;
  platform::TimedAdLoader timedAdLoader_;
  platform::HouseAds ads_;
  platform::DialogShareSheet share_;
  platform::desktop::DrawingModule ownDrawing_;
  platform::desktop::ModuleScreenCapture ownScreenCapture_;
  platform::ScreenCapture& screenCapture_;
  ReminderAgentLauncher* reminderAgent_;
  std::unique_ptr<ReminderDelivery> reminderDelivery_;  // the reminders the game schedules go through it
  platform::Services services_;
  platform::DialogReview review_;  // after the services: it keeps its quota in their preferences
  platform::HandlerRegistry handlers_;
  std::unique_ptr<platform::Engine> engine_;
  std::optional<platform::OnlineTask<platform::Done>> openedLink_;  // its outcome is logged when it completes
  bool paused_ = false;
  bool closed_ = false;

  void StartReminderAgentIfPending();
  void StartReminderAgent();
  void LogOpenedLinkOutcome();
  platform::Scene* SceneShown();  // null before the first screen
};

}  // namespace tidewell
