/*
 * Keeps the one AppSettings object of the process behind Settings() and replaces it as a whole:
 * Load first puts the defaults back, then assigns what the JSON file holds, and Current hands out
 * a reference to that same object.
 */
#include "settings/app_settings.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace tidewell {

namespace {
AppSettings& Settings() {
  static AppSettings settings;
  return settings;
}
}  // namespace

const AppSettings& AppSettings::Current() { return Settings(); }

void AppSettings::Load(const std::filesystem::path& file, platform::Log& log) {
  Settings() = AppSettings{};
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // The assignment happens only once ReadJson has returned, so a throw leaves the defaults set
    // above untouched.
    Settings() = platform::ReadJson<AppSettings>(text.str());
  } catch (const std::exception& failure) {
    log.Write("Settings file " + file.string() + " not read, the defaults apply: " + failure.what());
  }
}

void AppSettings::ResetStatics() { Settings() = AppSettings{}; }

}  // namespace tidewell
