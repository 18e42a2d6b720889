// The configuration values: special codes and what they unlock, and the
// addresses of the settings panel's links. Read once at start-up from the
// user's settings file, when there is one; every value missing from it keeps
// its default.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/json_record.h"

namespace tidewell::platform {
class Log;
}

namespace tidewell {

// The codes typed into the settings panel, compared in lower case.
struct SpecialCodes {
  std::string energyCode = "orchardwindtumbling";
  std::string petRockCode = "lanternfig";  // also lists the pet rock in the store
  std::string petRockItem = "petrock";
  std::string fishCode = "wisp";  // lists the limited fish in the store
  std::string fishItem = "betafish";
  std::string developerCode = "837195260q";

  // The code whose redemption lists the store item; empty when none does.
  std::string_view CodeUnlocking(std::string_view itemId) const;

  static constexpr auto FIELDS = std::make_tuple(platform::Field("energyCode", &SpecialCodes::energyCode),
                                                 platform::Field("petRockCode", &SpecialCodes::petRockCode),
                                                 platform::Field("petRockItem", &SpecialCodes::petRockItem),
                                                 platform::Field("fishCode", &SpecialCodes::fishCode),
                                                 platform::Field("fishItem", &SpecialCodes::fishItem),
                                                 platform::Field("developerCode", &SpecialCodes::developerCode));
};

// The pages the settings panel opens in the browser.
struct Links {
  std::string storePage = "https://tidewell.app/get";
  std::string tutorialVideo = "https://tidewell.app/tutorial-video";
  std::string tutorialWebPage = "https://tidewell.app/help";

  static constexpr auto FIELDS = std::make_tuple(platform::Field("storePage", &Links::storePage),
                                                 platform::Field("tutorialVideo", &Links::tutorialVideo),
                                                 platform::Field("tutorialWebPage", &Links::tutorialWebPage));
};

struct AppSettings {
  SpecialCodes specialCodes;
  Links links;

  static constexpr auto FIELDS = std::make_tuple(platform::Field("specialCodes", &AppSettings::specialCodes),
                                                 platform::Field("links", &AppSettings::links));

  // The settings of this run (the defaults until Load).
  static const AppSettings& Current();
  // Reads `file` when it exists; a file that cannot be read is logged and the
  // defaults stay.
  static void Load(const std::filesystem::path& file, platform::Log& log);
  static void ResetStatics();
  // $XDG_CONFIG_HOME/tidewell/settings.json, else ~/.config/tidewell/settings.json.
  static std::filesystem::path DefaultFile();
};

}  // namespace tidewell
