/*
 * Drives rewarded ads in the running app through a recording ads service, and through the practice
 * countdown that takes its place when a preference is set. A test launches a saved game, asks for
 * an ad, sends events to a recorded ad by its index in `ads.created`, and runs a frame before it
 * reads the status text, the dot's colour, the log or the carrots. Static members of Main and
 * Rewards carry the size and kind of the reward from the request to the payment, so they must be
 * set before the reward is earned.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "core/rewards.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view STATUS = "Canvas/DailyRewards/AdStatusMessage";
constexpr std::string_view DOT = "Canvas/LevelUpPrompt/MultiplyCarrotsAdButton/adstatus";
constexpr std::string_view PRACTICE = "Canvas/LevelUpPrompt/SuperficialAd";

class RewardedAdsTest : public AppFixture {
 protected:
  // Set in the constructor, so it already holds when a test body calls Launch.
  RewardedAdsTest() { useRecordingAds = true; }
  void LaunchWith(std::string_view members, bool practice = false) {
    // The preference has to be on disk before the app starts, so it goes through a separate store
    // that is flushed and gone again by the end of this block.
    if (practice) {
      platform::SqlitePreferences preferences(profile / "preferences.sqlite");
      preferences.SetInt("superficialads", 1);
      preferences.Flush();
    }
    // The members land directly after `true`, so a non-empty argument must begin with a comma, as
    // in `,"carrots":100`; an empty one still leaves a complete object. The doubled braces are
    // fmt's escape for literal ones.
    Launch(fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true{}}})", members));
  }
  std::string Status() { return Scene().Find(STATUS).Get<platform::Text>().text; }
  std::string Dot() { return Scene().Find(DOT).Get<platform::Image>().color.ToHex().substr(0, 6); }
  std::string Label() { return Scene().Find(std::string(PRACTICE) + "/Text").Get<platform::Text>().text; }
  Main& MainScript() { return Scene().Find("MainScript").Get<Main>(); }
  // Matches a whole entry, so a line with anything added before or after it does not count.
  bool Logged(std::string_view line) {
    const auto& entries = app->GetServices().log.Entries();
    return std::ranges::find(entries, line) != entries.end();
  }
  // Matches only the bracketed label at the start of an entry; whatever the save writes after it
  // is left open.
  bool Saved(std::string_view label) {
    return std::ranges::any_of(app->GetServices().log.Entries(), [label](const std::string& entry) {
      return entry.starts_with(fmt::format("[{}]", label));
    });
  }
};

TEST_F(RewardedAdsTest, NoAdIsRequestedAtStartUp) {
  LaunchWith("");
  EXPECT_EQ(ads.initializations, 1);
  EXPECT_TRUE(ads.created.empty());
}

// Each row: an event of the newest ad, then the status and what followed.
TEST_F(RewardedAdsTest, StatusTableRowByRow) {
  LaunchWith(R"(,"carrots":100)");
  // The reward that the "earned" row pays: 100 + 60 = 160 carrots.
  Main::lastCarrotsGiven = 60;
  Rewards::rewardedAdType = "multiplycarrots";
  Main::RequestRewardedAd();
  EXPECT_EQ(Status(), "Ad loading...");
  EXPECT_EQ(Dot(), "FF8300");
  EXPECT_EQ(ads.created.back()->loads, 1);
  EXPECT_EQ(ads.created.back()->unitId, "house-rewarded");

  struct Row {
    const char* event;
    std::string status;
    std::string dot;
    const char* log;
    std::size_t adsCreated;
    int carrots;
  };
  // The rows run in order on one app and all act on ad 0, so each starts from what the last one
  // left. Earning changes the carrots but not the status, which still shows the failure; closing
  // requests the next ad, hence two created and "Ad loading..." again.
  const Row rows[] = {
      {"loaded", "Ad loaded", "009614", "Rewarded ad loaded", 1, 100},
      {"failed", "Ad load fail", "F1000E", "Rewarded ad failed to load: no fill", 1, 100},
      {"earned", "Ad load fail", "F1000E", "Rewarded ad earned reward", 1, 160},
      {"closed", "Ad loading...", "FF8300", "Rewarded ad closed", 2, 160},
  };
  for (const Row& row : rows) {
    const std::string event = row.event;
    if (event == "loaded") ads.Loaded(0);
    if (event == "failed") ads.FailedToLoad(0);
    if (event == "earned") ads.Earned(0);
    if (event == "closed") ads.Closed(0);
    Frame();
    EXPECT_EQ(Status(), row.status) << row.event;
    EXPECT_EQ(Dot(), row.dot) << row.event;
    EXPECT_TRUE(Logged(row.log)) << row.event;
    EXPECT_EQ(ads.created.size(), row.adsCreated) << row.event;
    EXPECT_EQ(Main::state->carrots, row.carrots) << row.event;
  }
  EXPECT_TRUE(ads.created[0]->dropped) << "the closed ad was replaced by the next request";
}

TEST_F(RewardedAdsTest, EventsOfAReplacedAdAreIgnored) {
  LaunchWith(R"(,"carrots":100)");
  Main::lastCarrotsGiven = 60;
  Rewards::rewardedAdType = "multiplycarrots";
  Main::RequestRewardedAd();
  // The second request replaces ad 0, so its events below come too late: they must not pay the 60
  // carrots, and its closing must not create a third ad.
  Main::RequestRewardedAd();
  ASSERT_EQ(ads.created.size(), 2u);
  ads.Loaded(0);
  ads.Earned(0);
  ads.Closed(0);
  Frame();
  EXPECT_EQ(Status(), "Ad loading...");
  EXPECT_EQ(Main::state->carrots, 100) << "no reward";
  EXPECT_EQ(ads.created.size(), 2u) << "no second request";
  EXPECT_FALSE(Logged("Rewarded ad loaded"));
  // The same event from the current ad does count, which shows that events are told apart by their
  // ad and not simply dropped.
  ads.Loaded(1);
  Frame();
  EXPECT_EQ(Status(), "Ad loaded");
}

TEST_F(RewardedAdsTest, MultiplyCarrotsShowsOnlyALoadedAdAndPaysOnce) {
  LaunchWith(R"(,"carrots":100,"level":3)");
  Main::lastCarrotsGiven = 200;
  // The prompt is opened first so that its closing by the reward can be seen at the end.
  Scene().Find("Canvas/LevelUpPrompt").SetActive(true);

  MainScript().MultiplyCarrotsButton();  // nothing loaded: a request, no show
  ASSERT_EQ(ads.created.size(), 1u);
  MainScript().MultiplyCarrotsButton();  // still loading: the status starts over
  ASSERT_EQ(ads.created.size(), 2u);
  EXPECT_EQ(ads.created[1]->shows, 0);

  ads.Loaded(1);
  Frame();
  MainScript().MultiplyCarrotsButton();
  EXPECT_EQ(ads.created[1]->shows, 1);
  EXPECT_EQ(Rewards::rewardedAdType, "multiplycarrots");
  ads.Earned(1);
  ads.Earned(1);  // a network that reports twice
  Frame();
  // Two reports pay once: 100 + 200 = 300, where paying both would give 500.
  EXPECT_EQ(Main::state->carrots, 300);
  EXPECT_FALSE(Scene().Find("Canvas/LevelUpPrompt").ActiveSelf());
  EXPECT_TRUE(Saved("Saving Earned Daily Rewards: multiplycarrots"));
}

TEST_F(RewardedAdsTest, PracticeCountdownLabelsAndAPaymentPerCountdown) {
  LaunchWith(R"(,"carrots":100)", true);
  Main::lastCarrotsGiven = 70;
  Scene().Find("Canvas/LevelUpPrompt").SetActive(true);
  MainScript().MultiplyCarrotsButton();
  EXPECT_TRUE(ads.created.empty()) << "the practice never touches the ads service";
  EXPECT_TRUE(Scene().Find(PRACTICE).ActiveSelf());
  // Times are in seconds since the button was pressed. The first second still reads 30, so the
  // label runs one behind: 2 s gives 29, 31 s gives 0, and it stays at 0 instead of going
  // negative.
  const std::pair<double, std::string> labels[] = {{0, "Superficial Ad\n30 seconds"},
                                                   {1, "Superficial Ad\n30 seconds"},
                                                   {2, "Superficial Ad\n29 seconds"},
                                                   {31, "Superficial Ad\n0 seconds"},
                                                   {40, "Superficial Ad\n0 seconds"}};
  double elapsed = 0;
  for (const auto& [at, label] : labels) {
    // The elapsed time carries over between rows, so only the difference is played: from 2 s to 31
    // s takes 116 frames.
    for (; elapsed + 1e-9 < at; elapsed += 0.25) Frame(0.25);
    EXPECT_EQ(Label(), label) << "at " << at << " s";
  }
  MainScript().SuperficialAdClose();
  MainScript().SuperficialAdClose();  // a double close
  // The second close adds nothing: 100 + 70 = 170, not 240.
  EXPECT_EQ(Main::state->carrots, 170);
  EXPECT_FALSE(Scene().Find(PRACTICE).ActiveSelf());
}

TEST_F(RewardedAdsTest, ClosingThePracticeEarlyStillPays) {
  LaunchWith(R"(,"carrots":0)", true);
  Main::lastCarrotsGiven = 55;
  Scene().Find("Canvas/LevelUpPrompt").SetActive(true);
  MainScript().MultiplyCarrotsButton();
  // Twelve quarter-second frames make 3 seconds, far from the end of the countdown, yet the full
  // 55 carrots are due.
  for (int i = 0; i < 12; ++i) Frame(0.25);
  MainScript().SuperficialAdClose();
  EXPECT_EQ(Main::state->carrots, 55);
}

TEST_F(RewardedAdsTest, OpeningTheLevelUpPromptRequestsAnAdOnlyWhenNoneIsLoaded) {
  LaunchWith("");
  MainScript().ToggleLevelUpPrompt();
  ASSERT_EQ(ads.created.size(), 1u);
  ads.Loaded(0);
  Frame();
  MainScript().ToggleLevelUpPrompt();  // closes
  MainScript().ToggleLevelUpPrompt();  // opens with an ad loaded
  EXPECT_EQ(ads.created.size(), 1u);
}

}  // namespace
}  // namespace tidewell::testing
