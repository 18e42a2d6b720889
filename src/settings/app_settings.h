// The configuration values of the build: ad units and links. Read once at
// start-up from an optional settings file; every value missing from it keeps
// its default.
#pragma once

#include <filesystem>
#include <string>
#include <tuple>

#include "platform/json_record.h"

namespace tidewell::platform {
class Log;
}

namespace tidewell {

struct AdUnits {
  std::string rewardedUnitId = "house-rewarded";           // the production unit
  std::string rewardedTestUnitId = "house-rewarded-test";  // the ads service's public test unit

  static constexpr auto FIELDS = std::make_tuple(platform::Field("rewardedUnitId", &AdUnits::rewardedUnitId),
                                                 platform::Field("rewardedTestUnitId", &AdUnits::rewardedTestUnitId));
};

struct Links {
  std::string webPage = "https://tidewell.app";       // shared with the screenshot
  std::string appPage = "https://tidewell.app/rate";  // where a review is written
  std::string instagram = "https://www.instagram.com/tidewell.app";
  std::string twitter = "https://twitter.com/tidewellapp";
  std::string facebook = "https://www.facebook.com/tidewellapp";
  std::string tutorialVideo = "https://www.youtube.com/@tidewellapp";
  std::string otherAppPage = "https://lumivale.app/get";  // the maker's other app

  static constexpr auto FIELDS = std::make_tuple(
      platform::Field("webPage", &Links::webPage), platform::Field("appPage", &Links::appPage),
      platform::Field("instagram", &Links::instagram), platform::Field("twitter", &Links::twitter),
      platform::Field("facebook", &Links::facebook), platform::Field("tutorialVideo", &Links::tutorialVideo),
      platform::Field("otherAppPage", &Links::otherAppPage));
};

struct AppSettings {
  AdUnits adUnits;
  Links links;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("adUnits", &AppSettings::adUnits), platform::Field("links", &AppSettings::links));

  // The settings of this run (the defaults until Load).
  static const AppSettings& Current();
  // Reads `file` when it exists; a file that cannot be read is logged and the
  // defaults stay.
  static void Load(const std::filesystem::path& file, platform::Log& log);
  static void ResetStatics();
};

}  // namespace tidewell
