#include "app/desktop_app.h"

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <iostream>
#include <optional>
#include <utility>

#include "app/app.h"
#include "app/profile_folder.h"
#include "app/profile_lock.h"
#include "app/reminder_agent.h"
#include "platform/clock.h"
#include "platform/dbus/dbus_desktop_notifier.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/offscreen.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_device.h"
#include "platform/open_link.h"
#include "platform/private_file.h"
#include "platform/profile_files.h"

namespace tidewell {

namespace {

namespace desktop = platform::desktop;

// How long a paused app sleeps between looks at the window.
constexpr double PAUSED_WAIT = 0.5;
// The longest sleep of an idle app: a second launch's request to raise the
// window (a signal, which does not end the wait) is seen within it.
constexpr double IDLE_WAIT = 0.25;

// Set by a second launch on this profile (SIGUSR1): it wants the window shown.
volatile std::sig_atomic_t raiseRequested = 0;

void InstallRaiseRequest() {
  struct sigaction action {};
  action.sa_handler = [](int) { raiseRequested = 1; };
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &action, nullptr);
}

// Another Tidewell has the profile: it is asked to bring its window to the
// front, and handed the link to open, if any.
int RaiseRunningApp(const ProfileInUse& inUse, const DesktopOptions& options) {
  const platform::ProfileFiles files(options.dataDir);
  if (!options.openLink.empty() && !platform::WritePrivateFile(files.HandedOverLink(), options.openLink)) {
    std::cerr << "tidewell: the link could not be handed to the running app\n";
    return 1;
  }
  if (inUse.holder > 0 && ::kill(inUse.holder, SIGUSR1) == 0) {
    std::cout << "Tidewell is already running on this profile; its window has been brought to the front.\n";
    return 0;
  }
  std::cerr << "tidewell: " << inUse.what() << '\n';
  return 1;
}

// The app, built on a thread of its own while this one opens the window once
// SDL's video is up (see DesktopVideo). An app never taken (the window did not
// open) is waited for and dropped before it ever ran.
class AppBuild {
 public:
  AppBuild(FrontEnd frontEnd, RunOptions options)
      : app_(std::async(std::launch::async | std::launch::deferred,
                        [frontEnd, options = std::move(options)]() mutable {
                          return std::make_unique<App>(frontEnd, std::move(options));
                        })) {}
  ~AppBuild() {
    // Not started for want of a thread: nothing to wait for.
    if (!app_.valid() || app_.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) return;
    try {
      app_.get()->Discard();
    } catch (const std::exception&) {
      // The window's failure is the one reported.
    }
  }
  AppBuild(const AppBuild&) = delete;
  AppBuild& operator=(const AppBuild&) = delete;

  // Waits for the app; throws what building it threw.
  std::unique_ptr<App> Take() { return app_.get(); }

 private:
  std::future<std::unique_ptr<App>> app_;
};

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SaveScreenshot(platform::Scene& scene, const DesktopOptions& options) {
  const auto folder = platform::ProfileFiles(options.dataDir).Screenshots();
  const auto stamp = platform::SystemClock().Now().IsoText();
  auto name = "tidewell-" + stamp + ".png";
  std::ranges::replace(name, ':', '-');
  try {
    std::filesystem::create_directories(folder);
    desktop::SavePng(desktop::RenderOffscreen(scene, options.assetDir / "images"), folder / name);
    std::cout << "screenshot saved to " << (folder / name).string() << std::endl;
  } catch (const std::exception& failure) {
    std::cerr << "tidewell: no screenshot: " << failure.what() << '\n';
  }
}

}  // namespace

int RunDesktopApp(const DesktopOptions& options) {
  const double launched = SteadySeconds();
  // Taken before the window opens, so a second launch never shows one.
  PrepareProfileFolder(options.dataDir);
  std::optional<ProfileLock> lock;
  try {
    lock.emplace(options.dataDir);
  } catch (const ProfileInUse& inUse) {
    return RaiseRunningApp(inUse, options);
  }
  InstallRaiseRequest();
  const desktop::DesktopVideo video;
  desktop::SdlDevice device;
  desktop::SdlAudio audio(options.assetDir / "sounds");
  platform::SystemClock clock;
  platform::dbus::DbusDesktopNotifier notifier;
  ReminderAgentLauncher reminderAgent(options.dataDir);
  // A link to open once start-up has finished: from the command line, or handed over by a later launch.
  std::optional<std::string> linkToOpen;
  if (!options.openLink.empty()) linkToOpen = options.openLink;
  desktop::SdlClipboard clipboard;
  platform::XdgLinkOpener links;
  desktop::OffscreenScreenCapture screenCapture(options.assetDir / "images");
  FrontEnd frontEnd{clock, device, audio, &notifier, &reminderAgent, &clipboard, &links};
  frontEnd.screenCapture = &screenCapture;
  AppBuild building(frontEnd, RunOptions{options.dataDir, options.assetDir, "", std::nullopt, std::move(lock),
                                         App::DefaultCacheDir(options.dataDir.filename().string()),
                                         App::PicturesDir()});
  desktop::DesktopWindow window(video, options.assetDir, device);
  const std::unique_ptr<App> built = building.Take();
  App& app = *built;
  app.GetServices().log.Write(window.RendererNote());
  platform::Engine& engine = app.GetEngine();
  bool shownFirstFrame = false;
  auto shown = [&] {
    if (std::exchange(shownFirstFrame, true)) return;
    app.GetServices().log.Write("First frame shown " + std::to_string(std::lround((SteadySeconds() - launched) * 1000)) +
                                " ms after start");
    // Sound is first needed after the splash screen: its device opens once the first frame is up.
    if (!audio.Open()) app.GetServices().log.Write("sound is off: no audio device");
  };
  // A frame in which nothing ran, or nothing on screen changed, shows what is on screen already.
  engine.SetRenderer([&](platform::Scene& scene) {
    if ((engine.ChangedSinceRendered() || window.IsEditing(scene)) && window.PresentChanges(scene)) shown();
  });

  // The first frame is due at once, as if one had just ended.
  desktop::FramePacer pacer(SteadySeconds() - 1.0 / std::max(1, device.TargetFrameRate()));
  // Seconds of scene time the next frame may sleep through: none while anything
  // is live, until the next timer or routine when idle; empty: until input.
  auto idleFor = [&engine, &window]() -> std::optional<double> {
    if (window.IsEditing(engine.CurrentScene())) return 0.0;
    return engine.TimeUntilWork();
  };
  auto untilNextFrame = [&pacer, &idleFor]() -> std::optional<double> {
    const std::optional<double> idle = idleFor();
    if (!idle) return std::nullopt;
    return pacer.TimeUntilNextFrame(SteadySeconds(), *idle);
  };
  // The first frame is drawn before the window's first events are taken in,
  // which costs about a millisecond and a half of talk with the display.
  app.RunFrame(pacer.BeginFrame(SteadySeconds()));
  bool paused = false;
  while (true) {
    if (std::exchange(raiseRequested, 0)) {
      window.Raise();
      if (auto handedOver = platform::TakePrivateFile(platform::ProfileFiles(options.dataDir).HandedOverLink()))
        linkToOpen = std::move(handedOver);
    }
    pacer.SetTargetFrameRate(device.TargetFrameRate());
    const double wait = paused ? PAUSED_WAIT : std::min(untilNextFrame().value_or(IDLE_WAIT), IDLE_WAIT);
    for (desktop::WindowSignal signal : window.ProcessEvents(app.GetEngine(), wait)) {
      switch (signal) {
        case desktop::WindowSignal::Pause:
          paused = true;
          app.Pause(true);
          break;
        case desktop::WindowSignal::Resume:
          if (paused) pacer.Reset(SteadySeconds());  // the time away is no frame's
          paused = false;
          app.Pause(false);
          break;
        case desktop::WindowSignal::Close:
          app.Close();
          return app.LoadProblem() ? 1 : 0;
        case desktop::WindowSignal::Screenshot:
          SaveScreenshot(app.CurrentScene(), options);
          break;
        case desktop::WindowSignal::Redraw:
          window.Present(app.CurrentScene());
          shown();
          break;
      }
    }
    if (device.QuitRequested()) {
      app.Close();
      return app.LoadProblem() ? 1 : 0;  // the error screen was all this run showed
    }
    if (linkToOpen && app.StartupFinished()) {
      if (!app.OpenLink(*linkToOpen)) std::cerr << "tidewell: not a link of this app's mail\n";
      linkToOpen.reset();
    }
    if (paused) continue;
    const std::optional<double> idle = idleFor();
    if (idle && pacer.TimeUntilNextFrame(SteadySeconds(), *idle) <= 0)
      app.RunFrame(pacer.BeginFrame(SteadySeconds(), *idle));
  }
}

}  // namespace tidewell
