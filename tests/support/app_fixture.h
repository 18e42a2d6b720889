// Boots the real app headless in a fresh profile, with a fixed clock, culture
// and seed, and runs it to the end of its start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_services.h"
#include "platform/notifications.h"
#include "support/temp_dir.h"
#include "support/recording_ads.h"

namespace tidewell::testing {

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  // Starts a run on the profile; `storedState` (if not empty) is written as the saved game first.
  void Launch(std::string_view storedState = {});
  void Frame(double deltaTime = 1.0 / 60);
  platform::Scene& Scene() { return app->CurrentScene(); }
  platform::GameObject& Object(std::string_view path);

  // The saved game as stored in the profile ({} when there is none).
  nlohmann::json Stored() const;
  // Whether some log line of this run contains `text`.
  bool Logged(std::string_view text);
  // How many saves this run logged with that label.
  long Saves(std::string_view label);
  std::vector<platform::ScheduledNotice> Scheduled();

  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  HeadlessDevice device;
  RecordingAudio audio;
  RecordingClipboard clipboard;
  RecordingLinks links;
  // The renderer is linked into the tests: no drawing module to load.
  platform::desktop::OffscreenScreenCapture screenCapture{TIDEWELL_SOURCE_DIR "/assets/images"};
  std::string culture = "en-US";  // the device culture of the next Launch
  // House ads load in the fixture's time, as in the headless runner.
  ScriptedAdLoader adLoader{clock};
  // Set before Launch: the run uses the recording ads instead of the house ads.
  bool useRecordingAds = false;
  RecordingAds ads;
  TempDir profiles{"tidewell-app"};
  std::filesystem::path profile = profiles.Path() / "default";
  // Set before Launch: scripted online services in place of the embedded one.
  platform::Auth* onlineAuth = nullptr;
  platform::OnlineDatabase* onlineDatabase = nullptr;
  // Set before Launch: what starts the reminder agent (none: no agent is started).
  ReminderAgentLauncher* reminderAgent = nullptr;
  std::unique_ptr<App> app;
};

}  // namespace tidewell::testing
