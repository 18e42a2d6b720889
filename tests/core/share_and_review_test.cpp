/*
 * Checks what the running app hands to the outside: a picture of the room through the share sheet,
 * a request for a review, and analytics events. The share tests press the button, run the frame in
 * which the picture is made, and then compare the screen, the files and the links opened. The
 * review tests move the test clock or the stored stamp, let routines advance frame by frame, and
 * read the outcome from the log. The analytics tests try the cutting of names by itself and then
 * in the written log.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/analytics_events.h"
#include "core/main.h"
#include "core/rewards.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/in_app_review.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

// Reads in binary, so pictures compare byte for byte. A file that cannot be opened gives an empty
// string, which is why the share test checks the picture's size before it compares the copies with
// it.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  const std::string bytes = FileText(file);
  // The height ends at byte 23, so 24 bytes are needed. Byte 0 of the signature is not a letter,
  // so the comparison starts at 1. Anything else gives 0 by 0, which no test expects.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](std::size_t at) {
    int value = 0;
    // PNG numbers are stored with the highest byte first: 0, 0, 4, 56 gives 4 * 256 + 56 = 1080.
    // Without the cast, bytes above 127 could count as negative.
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  // The signature takes 8 bytes and the first chunk's length and type another 8, so the width
  // starts at 16 and the height at 20.
  return {word(16), word(20)};
}

class SharedAppTest : public AppFixture {
 protected:
  void LaunchWith(std::string_view members) {
    Launch(fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true{}}})", members));
  }
  platform::GameObject& At(std::string_view path) { return Scene().Find(path); }
  bool Active(std::string_view path) { return At(path).ActiveSelf(); }
  std::string Text(std::string_view path) { return At(path).Get<platform::Text>().text; }
  Main& MainScript() { return At("MainScript").Get<Main>(); }
  void Click(std::string_view path) { At(path).Get<platform::Button>().Click(); }
  // Finds the text anywhere in an entry, so a caller can give just the fixed beginning of a
  // message.
  bool Logged(std::string_view text) {
    return std::ranges::any_of(app->GetServices().log.Entries(),
                               [text](const std::string& entry) { return entry.find(text) != std::string::npos; });
  }
  void Seconds(double seconds) {
    // Plays the time in quarter-second frames, so that routines advance as in normal running and
    // not in one long step.
    for (double t = 0; t + 1e-9 < seconds; t += 0.25) Frame(0.25);
  }
};

// --- Share ---------------------------------------------------------------------------------

TEST_F(SharedAppTest, ShareCapturesTheRoomWithTheTitleCardAndRestoresTheScreen) {
  LaunchWith(R"(,"bunnyName":"Clover","currentRoom":0,"cleaningRoom":0)");
  MainScript().ShareButton();
  // Between the press and the next frame the screen is set up for the picture: controls hidden,
  // title card shown. The frame below takes the picture and puts everything back.
  EXPECT_FALSE(Active("Canvas/Menu"));
  EXPECT_FALSE(Active("Canvas/Clicking"));
  EXPECT_TRUE(Active("Canvas/AppTitle"));
  EXPECT_EQ(Text("Canvas/AppTitle/Name/Text"), "Clover");
  Frame();

  const auto picture = profile / "cache" / "shared img.png";
  EXPECT_EQ(PngSize(picture), std::make_pair(1080, 1920));
  EXPECT_TRUE(Active("Canvas/Menu"));
  EXPECT_TRUE(Active("Canvas/Clicking"));
  EXPECT_FALSE(Active("Canvas/AppTitle"));
  ASSERT_TRUE(Active("Canvas/ShareSheet"));
  EXPECT_EQ(Text("Canvas/ShareSheet/Title"), "Tidewell");
  EXPECT_EQ(Text("Canvas/ShareSheet/ShareText"), "Finish habits with me! https://tidewell.app");

  // Saved twice on purpose: the second copy must take the next free number and leave the first as
  // it is.
  Click("Canvas/ShareSheet/SavePictureButton");
  Click("Canvas/ShareSheet/SavePictureButton");
  for (const char* copy : {"Tidewell 1.png", "Tidewell 2.png"})
    EXPECT_EQ(FileText(profile / "Pictures" / copy), FileText(picture)) << copy;
  EXPECT_EQ(Text("Canvas/ShareSheet/Message"), "Saved as Tidewell 2.png");
  Click("Canvas/ShareSheet/CopyTextButton");
  EXPECT_EQ(clipboard.Text(), "Finish habits with me! https://tidewell.app");
  Click("Canvas/ShareSheet/OpenFolderButton");
  ASSERT_FALSE(links.Opened().empty());
  EXPECT_EQ(links.Opened().back(), (profile / "Pictures").string());
  Click("Canvas/ShareSheet/CloseButton");
  EXPECT_FALSE(Active("Canvas/ShareSheet"));
}

TEST_F(SharedAppTest, ShareFromAnotherRoomLeavesTheClickerHidden) {
  // The room on screen is not the one being cleaned, so the clicker is hidden from the start.
  // Restoring must bring back what was there before, not switch everything on.
  LaunchWith(R"(,"level":30,"currentRoom":0,"cleaningRoom":1)");
  ASSERT_FALSE(Active("Canvas/Clicking"));
  MainScript().ShareButton();
  Frame();
  EXPECT_FALSE(Active("Canvas/Clicking"));
  EXPECT_TRUE(Active("Canvas/Menu"));
}

TEST_F(SharedAppTest, AFailedShareRestoresTheScreenAndSaysSo) {
  LaunchWith(R"(,"currentRoom":0,"cleaningRoom":0)");
  // A plain file with the folder's name keeps the picture from being written. The temporary stream
  // closes at the end of the statement, before the share begins.
  std::ofstream(profile / "cache") << "a file where the cache folder should be";
  MainScript().ShareButton();
  Frame();
  EXPECT_TRUE(Active("Canvas/Menu"));
  EXPECT_TRUE(Active("Canvas/Clicking"));
  EXPECT_FALSE(Active("Canvas/AppTitle"));
  EXPECT_FALSE(Active("Canvas/ShareSheet"));
  ASSERT_TRUE(Active("Canvas/ShareFailed"));
  EXPECT_TRUE(Text("Canvas/ShareFailed/message").starts_with("The picture of your room could not be made:"));
  EXPECT_TRUE(Logged("Share catched: "));
  Click("Canvas/ShareFailed/CloseButton");
  EXPECT_FALSE(Active("Canvas/ShareFailed"));
}

// --- Review prompt -------------------------------------------------------------------------

TEST_F(SharedAppTest, TheReviewPromptShowsAtMostOnceInNinetyDays) {
  LaunchWith("");
  struct Step {
    int daysLater;
    bool shown;
    const char* answer;  // button pressed when shown
    const char* logged;
  };
  // Days count from the step before, so the requests fall on days 0, 0, 89, 90 and 120. A prompt
  // that was dismissed still starts the ninety days, but a refused request does not: if day 89
  // renewed the stamp, day 90 could not show the prompt. Day 120 is refused because it is only 30
  // days after the second prompt.
  const Step steps[] = {
      {0, true, "NotNowButton", "Launching Android In-app Review failed: DISMISSED"},
      {0, false, "", "Requesting Android In-app Review failed: QUOTA_REACHED"},
      {89, false, "", "Requesting Android In-app Review failed: QUOTA_REACHED"},
      {1, true, "RateButton", "AndroidRequestStoreReview() end"},
      {30, false, "", "Requesting Android In-app Review failed: QUOTA_REACHED"},
  };
  for (const Step& step : steps) {
    clock.Set(clock.Now().AddDays(step.daysLater));
    // The same refusal is logged by several steps, so the search below begins where this step's
    // entries begin.
    std::size_t cursor = app->GetServices().log.Entries().size();
    Main::StartOnMain(Main::AndroidRequestStoreReview());
    Frame();
    EXPECT_EQ(Active("Canvas/ReviewPrompt"), step.shown) << step.logged;
    if (step.shown) Click(std::string("Canvas/ReviewPrompt/") + step.answer);
    // The routine needs frames after the answer to go on and log how it ended.
    Frame();
    Frame();
    const auto& entries = app->GetServices().log.Entries();
    EXPECT_TRUE(std::find(entries.begin() + static_cast<long>(cursor), entries.end(), step.logged) != entries.end())
        << step.logged;
  }
  // Two prompts were shown, but only the one answered with the rate button may open the link.
  EXPECT_EQ(std::ranges::count(links.Opened(), std::string("https://tidewell.app/rate")), 1);
}

TEST_F(SharedAppTest, AStampInTheFutureCountsAsJustAsked) {
  LaunchWith("");
  // A stamp 400 days ahead gives a negative age, which must be treated as under ninety days and so
  // be refused.
  app->GetServices().preferences.SetString(platform::DialogReview::PREF_LAST_PROMPT,
                                           platform::TickStamp(clock.Now().AddDays(400)));
  Main::StartOnMain(Main::AndroidRequestStoreReview());
  Frame();
  EXPECT_FALSE(Active("Canvas/ReviewPrompt"));
  EXPECT_TRUE(Logged("Requesting Android In-app Review failed: QUOTA_REACHED"));
}

TEST_F(SharedAppTest, TheDelayedRequestIsDroppedWithItsPanel) {
  LaunchWith("");
  // The early close has to come first: the log is kept between the two passes, so a line written
  // by the other pass would still be found.
  for (const bool closeEarly : {true, false}) {
    At("Canvas/DailyRewards").SetActive(true);
    // Started on the panel's own script and not on Main, so the routine ends when the panel is
    // switched off. Closed after 1 second it never makes its request; left open, it has done so by
    // 2.5 seconds.
    At("Canvas/DailyRewards").Get<Rewards>().StartRoutine(Main::ShowDelayedInterstitialAd());
    Seconds(1);
    if (closeEarly) At("Canvas/DailyRewards").SetActive(false);
    Seconds(1.5);
    EXPECT_EQ(Logged("AndroidRequestStoreReview() beginning"), !closeEarly);
    At("Canvas/DailyRewards").SetActive(false);
  }
}

// --- Analytics -----------------------------------------------------------------------------

TEST(EventName, IsCutToFortyUnitsAtACharactersBoundary) {
  const std::string a39(39, 'a');
  // Length is counted in UTF-16 units. After 39 letters a two-byte character fits as the 40th
  // unit, but the rabbit needs two and is left out whole; after 38 letters it fits exactly. The
  // milestone prefix has 14 characters, which leaves room for 26 of its 41 nines.
  const std::pair<std::string, std::string> cases[] = {
      {"cc_1000_beret0", "cc_1000_beret0"},
      {"lvl_milestone_" + std::string(41, '9'), "lvl_milestone_" + std::string(26, '9')},
      {a39 + "\xC3\xA9z", a39 + "\xC3\xA9"},  // a two-byte character is one unit
      {a39 + "\xF0\x9F\x90\xB0", a39},        // a character outside the basic plane is two
      {std::string(38, 'a') + "\xF0\x9F\x90\xB0z", std::string(38, 'a') + "\xF0\x9F\x90\xB0"},
      {a39 + "\xE2\x82", a39 + "\xE2"},  // a cut-off sequence: its bytes count one each
      {"", ""},
  };
  for (const auto& [message, name] : cases) EXPECT_EQ(EventName(message), name) << message;
}

TEST_F(SharedAppTest, LogEventRecordsTheCutNameAsAJsonLine) {
  LaunchWith("");
  // This has 55 characters, all ASCII, so the first 40 bytes are also the first 40 units and
  // `substr` gives the expected name.
  const std::string message = "cc_99999_abcdefghijklmnopqrstuvwxyz0123456789abcdefghij";
  Main::LogEvent(message);
  ASSERT_FALSE(app->Analytics().Events().empty());
  EXPECT_EQ(app->Analytics().Events().back(), message.substr(0, 40));
  std::ifstream file(profile / "analytics.log");
  std::string line;
  // Keeps the last line only, as the event just logged is at the end of the file whatever was
  // written before it.
  for (std::string next; std::getline(file, next);) line = next;
  // With exceptions turned off, bad JSON comes back as a discarded value, so the assertion can
  // print the line that failed.
  const auto json = nlohmann::json::parse(line, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << line;
  EXPECT_EQ(json["event"], message.substr(0, 40));
  EXPECT_EQ(json["time"], clock.Now().IsoText());
}

}  // namespace
}  // namespace tidewell::testing
