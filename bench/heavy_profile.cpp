// Writes a profile folder holding the heavy saved game (years of habits,
// notes, moods and items), past the first-run prompts, for measuring the
// desktop app on it: heavy_profile DIR
#include <filesystem>
#include <iostream>

#include "core/state.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/sqlite_preferences.h"
#include "support/heavy_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: heavy_profile DIR\n";
    return 2;
  }
  const std::filesystem::path profile = argv[1];
  std::filesystem::create_directories(profile);
  tidewell::State state = tidewell::testing::HeavyRecord();
  state.finishedTutorial = true;
  state.askedBunnyName = true;
  state.askedWeekPreference = true;
  state.announcement = 45;
  tidewell::platform::SqlitePreferences preferences(tidewell::platform::ProfileFiles(profile).Preferences());
  preferences.SetString("STATE", tidewell::platform::WriteJson(state));
  preferences.Flush();
  return 0;
}
