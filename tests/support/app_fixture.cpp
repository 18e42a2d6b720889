/*
 * Runs the whole app inside a test, driven frame by frame on a clock that moves only when told to.
 * Launch ends any earlier run, optionally writes a saved game, builds the app on the fixture's
 * fake devices and steps it until start-up is over. Tests then alternate Frame with lookups in the
 * scene, the log or the stored save. The profile directory outlives each run, so a second Launch
 * continues from what the first one saved.
 */
#include "support/app_fixture.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "core/state_store.h"
#include "platform/profile_preferences.h"

namespace tidewell::testing {

AppFixture::AppFixture() { std::filesystem::create_directories(profile); }

// The app holds pointers to the fixture's members, so it has to go before them.
AppFixture::~AppFixture() { app.reset(); }

void AppFixture::Launch(std::string_view storedState) {
  // The old run ends first, so nothing it does while closing can overwrite the state stored below.
  app.reset();
  if (!storedState.empty()) {
    platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
    preferences.SetString(StateStore::PLAYERPREF_STATE, storedState);
    preferences.Flush();
  }
  adLoader.Reset();
  app = std::make_unique<App>(
      FrontEnd{clock, device, audio, nullptr, reminderAgent, &clipboard, &links, useRecordingAds ? &ads : nullptr,
               &adLoader, onlineAuth, onlineDatabase, &screenCapture},
      RunOptions{profile, TIDEWELL_SOURCE_DIR "/assets", culture, 1});
  // The queue belongs to this run's services, so the ads need it anew after each launch.
  ads.SetQueue(app->GetServices().mainThread);
  // Gives start-up at most 600 frames, ten seconds of the fixture's time.
  for (int frame = 0; frame < 600 && !app->StartupFinished(); ++frame) Frame();
  ASSERT_TRUE(app->StartupFinished());
  app->WaitForBackgroundWork();
  Frame();
}

void AppFixture::Frame(double deltaTime) {
  // The clock moves first, so the ad loader and the app both see the new time within this frame.
  clock.Advance(deltaTime);
  adLoader.Advance();
  app->RunFrame(deltaTime);
}

platform::GameObject& AppFixture::Object(std::string_view path) { return Scene().Find(path); }

nlohmann::json AppFixture::Stored() const {
  // Reads through a preferences object of its own, so tests see what was really stored, not what
  // the app holds in memory.
  const platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
  return nlohmann::json::parse(preferences.GetString(StateStore::PLAYERPREF_STATE).value_or("{}"));
}

bool AppFixture::Logged(std::string_view text) {
  return std::ranges::any_of(app->GetServices().log.Entries(),
                             [text](const std::string& entry) { return entry.find(text) != std::string::npos; });
}

long AppFixture::Saves(std::string_view label) {
  // The closing bracket makes the whole label count: "[Save]" does not match an entry that opens
  // with "[Save all]".
  const std::string opening = fmt::format("[{}]", label);
  return std::ranges::count_if(app->GetServices().log.Entries(),
                               [&opening](const std::string& entry) { return entry.starts_with(opening); });
}

std::vector<platform::ScheduledNotice> AppFixture::Scheduled() { return app->GetServices().notifications.Scheduled(); }

}  // namespace tidewell::testing
