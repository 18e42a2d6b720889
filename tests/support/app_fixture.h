// Boots the real app headless in a fresh profile, with a fixed clock, culture
// and seed, and runs it to the end of its start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"

namespace tidewell::testing {

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  // Starts a run on the profile; `storedState` (if not empty) is written as the saved game first.
  void Launch(std::string_view storedState = {});
  void Frame(double deltaTime = 1.0 / 60);
  platform::Scene& Scene() { return app->CurrentScene(); }

  platform::ManualClock clock{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  HeadlessDevice device;
  RecordingAudio audio;
  RecordingLinks links;
  std::string culture = "en-US";  // the device culture of the next Launch
  std::filesystem::path profile;
  std::unique_ptr<App> app;
};

}  // namespace tidewell::testing
