// The configuration values of the build: ad units, links, and the special
// codes with what they unlock. Read once at
// start-up from an optional settings file; every value missing from it keeps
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
  std::string tutorialWebPage = "https://tidewell.app/help";  // the settings' help and questions
  // The start of the links in the online service's e-mails, which open in the app.
  std::string accountLinkBase = "tidewell://account/";

  static constexpr auto FIELDS = std::make_tuple(
      platform::Field("webPage", &Links::webPage), platform::Field("appPage", &Links::appPage),
      platform::Field("instagram", &Links::instagram), platform::Field("twitter", &Links::twitter),
      platform::Field("facebook", &Links::facebook), platform::Field("tutorialVideo", &Links::tutorialVideo),
      platform::Field("otherAppPage", &Links::otherAppPage),
      platform::Field("tutorialWebPage", &Links::tutorialWebPage),
      platform::Field("accountLinkBase", &Links::accountLinkBase));
};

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

// Where the online service is.
struct OnlineSettings {
  // A tidewell-server's address ("https://host[:port]"); empty: the service
  // runs inside the app on this machine's backend file.
  std::string server;

  static constexpr auto FIELDS = std::make_tuple(platform::Field("server", &OnlineSettings::server));
};

struct AppSettings {
  AdUnits adUnits;
  Links links;
  SpecialCodes specialCodes;
  OnlineSettings online;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("adUnits", &AppSettings::adUnits), platform::Field("links", &AppSettings::links),
                      platform::Field("specialCodes", &AppSettings::specialCodes),
                      platform::Field("online", &AppSettings::online));

  // The settings of this run (the defaults until Load).
  static const AppSettings& Current();
  // Reads `file` when it exists; a file that cannot be read is logged and the
  // defaults stay.
  static void Load(const std::filesystem::path& file, platform::Log& log);
  static void ResetStatics();
};

}  // namespace tidewell
