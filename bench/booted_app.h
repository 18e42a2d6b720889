// A headless app booted on a given saved game in a fresh profile, so a
// benchmark can time one panel of the real app frame by frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "core/state_store.h"
#include "platform/clock.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/profile_preferences.h"
#include "support/temp_dir.h"

namespace tidewell::bench {

class BootedApp {
 public:
  // Stores `savedGame` as the profile's saved game and runs frames until start-up has finished.
  BootedApp(std::string_view folderName, const platform::DateTime& now, const std::string& savedGame)
      : folder_(std::string(folderName)), clock_(now) {
    const auto profile = folder_.Path() / "default";
    std::filesystem::create_directories(profile);
    {
      platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
      preferences.SetString(StateStore::PLAYERPREF_STATE, savedGame);
      preferences.Flush();
    }
    app_ =
        std::make_unique<App>(FrontEnd{clock_, device_, audio_}, RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    while (!app_->StartupFinished()) Frame();
  }

  // One frame of 1/60 s, the clock moving with it.
  void Frame() {
    clock_.Advance(1.0 / 60);
    app_->RunFrame(1.0 / 60);
  }

  const platform::Scene& Scene() { return app_->CurrentScene(); }

  // Shows the panel at `path` and runs the frame that draws it.
  platform::GameObject& OpenPanel(std::string_view path) {
    platform::GameObject& panel = app_->CurrentScene().Find(path);
    panel.SetActive(true);
    Frame();
    return panel;
  }

 private:
  testing::TempDir folder_;
  platform::ManualClock clock_;
  HeadlessDevice device_;
  RecordingAudio audio_;
  std::unique_ptr<App> app_;
};

}  // namespace tidewell::bench
