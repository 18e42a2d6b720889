/*
 * Loads settings files into the one set of settings that AppSettings keeps for the whole program,
 * and reads it back through Current. A missing file leaves the defaults without a log entry, a
 * partial one replaces just the values it holds, and an unusable one leaves the defaults and logs
 * one entry.
 */
#include "settings/app_settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/memory_log.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

class AppSettingsTest : public ::testing::Test {
 protected:
  // The settings are static and outlive the fixture, so without this reset one test's values would
  // leak into the next. A destructor runs even when an assertion ended the test early.
  ~AppSettingsTest() override { AppSettings::ResetStatics(); }
  std::filesystem::path Write(std::string_view text) {
    const auto file = folder.Path() / "settings.json";
    std::ofstream(file) << text;
    return file;
  }
  testing::TempDir folder{"tidewell-app-settings"};
  platform::MemoryLog log;
};

TEST_F(AppSettingsTest, MissingFileKeepsTheDefaultsQuietly) {
  AppSettings::Load(folder.Path() / "none.json", log);
  EXPECT_EQ(AppSettings::Current().specialCodes.petRockCode, "lanternfig");
  EXPECT_EQ(AppSettings::Current().links.tutorialWebPage, "https://tidewell.app/help");
  EXPECT_EQ(AppSettings::Current().links.accountLinkBase, "tidewell://account/");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AppSettingsTest, FileOverridesOnlyTheValuesItHolds) {
  AppSettings::Load(
      Write(R"({"links":{"appPage":"https://example.org/get","accountLinkBase":"https://example.org/account/"},)"
            R"("specialCodes":{"fishCode":"fin"}})"),
      log);
  const AppSettings& settings = AppSettings::Current();
  EXPECT_EQ(settings.links.appPage, "https://example.org/get");
  EXPECT_EQ(settings.links.accountLinkBase, "https://example.org/account/");
  EXPECT_EQ(settings.links.tutorialVideo, "https://www.youtube.com/@tidewellapp");
  EXPECT_EQ(settings.specialCodes.fishCode, "fin");
  EXPECT_EQ(settings.specialCodes.energyCode, "orchardwindtumbling");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AppSettingsTest, BrokenFileIsLoggedAndTheDefaultsApply) {
  for (const char* text : {"{not json", R"({"links":{"appPage":7}})", "[]"}) {
    // Emptied each round so that the single entry expected below belongs to this text and not to
    // an earlier one.
    log.Clear();
    AppSettings::Load(Write(text), log);
    EXPECT_EQ(AppSettings::Current().links.appPage, "https://tidewell.app/rate") << text;
    ASSERT_EQ(log.Entries().size(), 1u) << text;
    EXPECT_NE(log.Entries()[0].find("the defaults apply"), std::string::npos) << log.Entries()[0];
  }
}

}  // namespace
}  // namespace tidewell
